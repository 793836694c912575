// Chart -> "Chart Collection...": the births of the chart collection, found as the user types
// (name, place or tags, case and accents aside), sorted by any column, put into the charts in use
// as chart 1 to 5 (Enter: chart 1), added from the charts in use, edited, deleted, imported from
// and exported to AAF, CSV and chart files. Its questions and file choices go through
// UserDialogs.
#pragma once

#include "chart/ChartFileData.h"
#include "collection/ChartCollection.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class UserDialogs;
class CollectionTableModel;

// A record chosen to be chart Chart (1..5) of the charts in use.
struct CollectionChoice
{
    CollectionRecord Record;
    int Chart = 1;
};

class ChartCollectionDialog : public QDialog
{
    Q_OBJECT

public:
    // inUse: the charts in use, which Add keeps and whose count the Use buttons follow.
    ChartCollectionDialog(ChartCollection &collection,
                          UserDialogs &dialogs,
                          const ChartFileData &inUse,
                          QWidget *parent = nullptr);
    ~ChartCollectionDialog() override;

    // The record and chart chosen when the dialog was accepted.
    const std::optional<CollectionChoice> &choice() const { return m_choice; }
    // The records read into the list, in their order: the first page of a search, and more as
    // the list is scrolled on.
    const std::vector<CollectionRecord> &shown() const;

private:
    std::vector<CollectionRecord> page(int offset, int count) const;
    void search();
    void use(int chart);
    void addInUse();
    void editChosen();
    void deleteChosen();
    void importFile();
    void exportRows();
    void selectionChanged();
    std::vector<CollectionRecord> chosenRecords() const;
    void tell(const QString &text, int icon);
    bool eventFilter(QObject *watched, QEvent *event) override;

    ChartCollection &m_collection;
    UserDialogs &m_dialogs;
    ChartFileData m_inUse;
    std::optional<CollectionChoice> m_choice;
    CollectionTableModel *m_model;
    QLineEdit *m_search;
    QTableView *m_table;
    QLabel *m_count;
    std::vector<QPushButton *> m_useButtons;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
};
