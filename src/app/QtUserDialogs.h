// The editor's dialogs: real message boxes with the buttons and icon their flags ask for, the
// system beep, the busy pointer as an application-wide override cursor, Qt's colour and file
// dialogs, the wheel description and chart data dialogs and the desktop's help viewer.
#pragma once

#include "design/UserDialogs.h"

#include "app/GuideWindow.h"

#include <QPointer>

class QWidget;

class QtUserDialogs : public UserDialogs
{
public:
    // Message boxes are modal to the parent (the main window once it exists).
    explicit QtUserDialogs(QWidget *parent = nullptr);
    ~QtUserDialogs() override;

    void setParent(QWidget *parent) { m_parent = parent; }

    int messageBox(const QString &text, int flags, const QString &title) override;
    void beep() override;
    void setBusyPointer(bool busy) override;
    std::optional<Colour> chooseColor(Colour initial, const QString &title) override;
    std::optional<QString> chooseOpenFile(const FileDialogSettings &settings) override;
    std::optional<QString> chooseSaveFile(const FileDialogSettings &settings) override;
    std::optional<ChosenFile> chooseSaveFileOfType(const FileDialogSettings &settings) override;
    bool print(const PrintSettings &settings, const PagePainter &paint) override;
    void printPreview(const PrintSettings &settings, const PagePainter &paint) override;
    std::optional<PictureSize> choosePictureSize(PictureSize proposed) override;
    std::optional<QString> editDescription(const QString &text) override;
    std::optional<ChartFileData> editChartData(const ChartFileData &charts) override;
    std::optional<OrbChoices> editAspects(const OrbChoices &choices) override;
    std::optional<CollectionRecord> editCollectionRecord(const CollectionRecord &record) override;
    CollectionPick pickFromCollection(const ChartFileData &inUse) override;
    QString addToCollection(const BirthData &birth) override;
    void showHelp(const QString &helpFile, quint32 context) override;
    void showGuide(const QString &title, const QString &markdown) override;

    // The guide's window once shown (one for the whole run).
    GuideWindow *Guide() const { return m_guide; }

private:
    QWidget *m_parent;
    QPointer<GuideWindow> m_guide;
    bool m_busy = false;
};
