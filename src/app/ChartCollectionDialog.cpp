#include "app/ChartCollectionDialog.h"

#include "collection/CollectionFiles.h"
#include "collection/CollectionListing.h"
#include "design/UserDialogs.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

namespace {

// Enough rows to scroll through; typing narrows the rest.
constexpr int ShownLimit = 1000;
// The rows read at a time: more than a screenful, read again as the list is scrolled on, so
// that a search as the user types reads only what is seen.
constexpr int PageRows = 100;
constexpr int ListedRefusals = 20;

struct Column
{
    const char *heading;
    const char *key;
    CollectionSort sort;
};

constexpr Column Columns[] = {
    {"Name", "name", CollectionSort::Name},
    {"Date", "date", CollectionSort::Date},
    {"Time", "time", CollectionSort::Time},
    {"Place", "place", CollectionSort::Place},
    {"Rating", "rating", CollectionSort::Rating},
    {"Tags", "tags", CollectionSort::Tags},
};

QList<FileDialogFilter> CollectionFileFilters()
{
    return {{QStringLiteral("AAF Files"), {QStringLiteral("*.aaf")}},
            {QStringLiteral("CSV Files"), {QStringLiteral("*.csv")}},
            {QStringLiteral("Chart Files"), {QStringLiteral("*.json")}}};
}

} // namespace

// The rows of a search, read a page at a time as the view asks for more.
class CollectionTableModel : public QAbstractTableModel
{
public:
    // The records from offset on, count of them at most.
    using ReadPage = std::function<std::vector<CollectionRecord>(int offset, int count)>;

    CollectionTableModel(std::function<void()> sorted, ReadPage readPage, QObject *parent)
        : QAbstractTableModel(parent)
        , m_sorted(std::move(sorted))
        , m_readPage(std::move(readPage))
    {}

    // A new search: its first page and how many rows it has in all.
    void setRecords(std::vector<CollectionRecord> first, int rows)
    {
        beginResetModel();
        m_records = std::move(first);
        m_rows = rows;
        endResetModel();
    }
    bool canFetchMore(const QModelIndex &parent) const override
    {
        return !parent.isValid() && int(m_records.size()) < m_rows;
    }
    void fetchMore(const QModelIndex &parent) override
    {
        if (!canFetchMore(parent))
            return;
        const int read = int(m_records.size());
        std::vector<CollectionRecord> more = m_readPage(read, std::min(PageRows, m_rows - read));
        // Fewer than counted: the collection changed meanwhile; what is shown stays.
        if (more.empty()) {
            m_rows = read;
            return;
        }
        beginInsertRows({}, read, read + int(more.size()) - 1);
        m_records.insert(m_records.end(), std::make_move_iterator(more.begin()),
                         std::make_move_iterator(more.end()));
        endInsertRows();
    }
    const std::vector<CollectionRecord> &records() const { return m_records; }
    CollectionSort sort() const { return m_sort; }
    bool descending() const { return m_descending; }

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : int(m_records.size());
    }
    int columnCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : int(std::size(Columns));
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const RecordField *field =
            FindRecordField(QString::fromLatin1(Columns[index.column()].key));
        return RecordFieldText(*field, m_records[std::size_t(index.row())])
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return QString::fromLatin1(Columns[section].heading);
    }
    // Sorting asks the collection again, which sorts every match, not only those shown.
    void sort(int column, Qt::SortOrder order) override
    {
        m_sort = Columns[column].sort;
        m_descending = order == Qt::DescendingOrder;
        m_sorted();
    }

private:
    std::function<void()> m_sorted;
    ReadPage m_readPage;
    std::vector<CollectionRecord> m_records;
    int m_rows = 0;
    CollectionSort m_sort = CollectionSort::Name;
    bool m_descending = false;
};

ChartCollectionDialog::ChartCollectionDialog(ChartCollection &collection,
                                             UserDialogs &dialogs,
                                             const ChartFileData &inUse,
                                             QWidget *parent)
    : QDialog(parent)
    , m_collection(collection)
    , m_dialogs(dialogs)
    , m_inUse(inUse)
    , m_model(new CollectionTableModel([this] { search(); },
                                       [this](int offset, int count) { return page(offset, count); },
                                       this))
    , m_search(new QLineEdit(this))
    , m_table(new QTableView(this))
    , m_count(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Chart Collection"));
    m_search->setObjectName(QStringLiteral("txtSearch"));
    m_search->setPlaceholderText(QStringLiteral("Name, place or tags"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);
    m_table->setObjectName(QStringLiteral("tblCharts"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_count->setObjectName(QStringLiteral("lblCount"));

    auto *buttons = new QVBoxLayout;
    const auto button = [&](const QString &caption, const char *name, auto action) {
        auto *pushButton = new QPushButton(caption, this);
        pushButton->setObjectName(QString::fromLatin1(name));
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, action);
        buttons->addWidget(pushButton);
        return pushButton;
    };
    for (int chart = 1; chart <= MaxChartsDrawn; ++chart) {
        const QByteArray name = "cmdUse" + QByteArray::number(chart);
        m_useButtons.push_back(button(QStringLiteral("Use as Chart &%1").arg(chart), name.constData(),
                                      [this, chart] { use(chart); }));
    }
    m_useButtons.front()->setDefault(true);
    buttons->addSpacing(12);
    button(QStringLiteral("&Add"), "cmdAdd", [this] { addInUse(); });
    m_edit = button(QStringLiteral("&Edit..."), "cmdEdit", [this] { editChosen(); });
    m_delete = button(QStringLiteral("&Delete"), "cmdDelete", [this] { deleteChosen(); });
    buttons->addSpacing(12);
    button(QStringLiteral("&Import..."), "cmdImport", [this] { importFile(); });
    button(QStringLiteral("E&xport..."), "cmdExport", [this] { exportRows(); });
    buttons->addStretch();
    button(QStringLiteral("Close"), "cmdClose", [this] { reject(); });

    auto *list = new QVBoxLayout;
    list->addWidget(m_search);
    list->addWidget(m_table, 1);
    list->addWidget(m_count);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(buttons);
    resize(760, 480);

    connect(m_search, &QLineEdit::textChanged, this, [this] { search(); });
    connect(m_table, &QTableView::doubleClicked, this, [this] { use(1); });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionChanged(); });
    // Sorting asks the model to sort, which searches: the first rows come with it.
    m_table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_search->setFocus();
}

ChartCollectionDialog::~ChartCollectionDialog() = default;

const std::vector<CollectionRecord> &ChartCollectionDialog::shown() const
{
    return m_model->records();
}

std::vector<CollectionRecord> ChartCollectionDialog::page(int offset, int count) const
{
    CollectionQuery query;
    query.Text = m_search->text();
    query.Sort = m_model->sort();
    query.Descending = m_model->descending();
    query.Offset = offset;
    query.Limit = count;
    return m_collection.Find(query);
}

void ChartCollectionDialog::search()
{
    const qint64 matching = m_collection.CountMatching(m_search->text(), ShownLimit + 1);
    const int rows = int(std::min<qint64>(matching, ShownLimit));
    const QLocale locale;
    m_count->setText(matching > ShownLimit
                         ? QStringLiteral("The first %1 of %2 charts; type to find others")
                               .arg(locale.toString(ShownLimit), locale.toString(m_collection.Count()))
                         : QStringLiteral("%1 charts").arg(locale.toString(qlonglong(matching))));
    // A limit of none would read them all.
    m_model->setRecords(rows > 0 ? page(0, std::min(rows, PageRows)) : std::vector<CollectionRecord>(),
                        rows);
    if (!m_model->records().empty())
        m_table->selectRow(0);
    selectionChanged();
}

std::vector<CollectionRecord> ChartCollectionDialog::chosenRecords() const
{
    std::vector<CollectionRecord> chosen;
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    for (const QModelIndex &row : rows)
        chosen.push_back(m_model->records()[std::size_t(row.row())]);
    return chosen;
}

void ChartCollectionDialog::selectionChanged()
{
    const bool one = m_table->selectionModel()->selectedRows().size() == 1;
    // Charts follow one another: chart k may be chosen when charts 1 to k - 1 are in use.
    for (std::size_t i = 0; i < m_useButtons.size(); ++i)
        m_useButtons[i]->setEnabled(one && i <= m_inUse.Charts.size());
    m_edit->setEnabled(one);
    m_delete->setEnabled(!chosenRecords().empty());
}

void ChartCollectionDialog::use(int chart)
{
    const std::vector<CollectionRecord> chosen = chosenRecords();
    if (chosen.size() != 1 || !m_useButtons[std::size_t(chart - 1)]->isEnabled())
        return;
    m_choice = CollectionChoice{chosen.front(), chart};
    accept();
}

void ChartCollectionDialog::tell(const QString &text, int icon)
{
    m_dialogs.messageBox(text, MessageFlags::Ok | icon, QStringLiteral("Chart Collection"));
}

void ChartCollectionDialog::addInUse()
{
    RecordsRead read;
    for (const ChartEntry &entry : m_inUse.Charts)
        if (const BirthData *birth = std::get_if<BirthData>(&entry.Data); birth && !birth->Now) {
            read.Records.push_back(RecordOf(*birth));
            read.Lines.push_back(0);
        }
    if (read.Records.empty()) {
        tell(QStringLiteral("The charts in use hold no birth to keep: enter one with Chart "
                            "Data... or open a chart file."),
             MessageFlags::IconInformation);
        return;
    }
    const ImportReport report = m_collection.Import(read);
    search();
    if (!report.ok() || report.Added != int(read.Records.size()))
        tell(report.ok() ? ImportSummary(report) : report.Error, MessageFlags::IconExclamation);
}

void ChartCollectionDialog::editChosen()
{
    const std::vector<CollectionRecord> chosen = chosenRecords();
    if (chosen.size() != 1)
        return;
    CollectionRecord record = chosen.front();
    while (const std::optional<CollectionRecord> edited = m_dialogs.editCollectionRecord(record)) {
        record = *edited;
        const QString problem = m_collection.Update(record);
        if (problem.isEmpty())
            break;
        tell(QStringLiteral("The chart was not changed:\r\n\r\n") + problem,
             MessageFlags::IconExclamation);
    }
    search();
}

void ChartCollectionDialog::deleteChosen()
{
    const std::vector<CollectionRecord> chosen = chosenRecords();
    if (chosen.empty())
        return;
    const QString what = chosen.size() == 1 ? chosen.front().Name
                                            : QStringLiteral("these %1 charts").arg(chosen.size());
    if (m_dialogs.messageBox(QStringLiteral("Delete %1 from the collection?").arg(what),
                             MessageFlags::YesNo | MessageFlags::IconQuestion,
                             QStringLiteral("Delete")) != MessageResult::Yes)
        return;
    std::vector<qint64> ids;
    for (const CollectionRecord &record : chosen)
        ids.push_back(record.Id);
    if (const QString problem = m_collection.Remove(ids); !problem.isEmpty())
        tell(QStringLiteral("Nothing was deleted:\r\n\r\n") + problem, MessageFlags::IconError);
    search();
}

void ChartCollectionDialog::importFile()
{
    FileDialogSettings settings;
    settings.title = QStringLiteral("Import Charts");
    settings.filters = {{QStringLiteral("Chart Collections"),
                         {QStringLiteral("*.aaf"), QStringLiteral("*.csv"), QStringLiteral("*.json")}}};
    settings.filters += CollectionFileFilters();
    const std::optional<QString> path = m_dialogs.chooseOpenFile(settings);
    if (!path || path->isEmpty())
        return;
    m_dialogs.setBusyPointer(true);
    const ImportReport report = m_collection.Import(ReadCollectionFile(*path));
    m_dialogs.setBusyPointer(false);
    search();
    if (!report.ok()) {
        tell(report.Error + QStringLiteral("\r\n\r\nNothing was imported."), MessageFlags::IconError);
        return;
    }
    QStringList lines{ImportSummary(report) + QLatin1Char('.')};
    for (std::size_t i = 0; i < report.Refused.size() && i < std::size_t(ListedRefusals); ++i)
        lines.append(RefusalText(report.Refused[i]));
    if (report.Refused.size() > std::size_t(ListedRefusals))
        lines.append(QStringLiteral("..."));
    tell(lines.join(QLatin1String("\r\n")),
         report.Refused.empty() ? MessageFlags::IconInformation : MessageFlags::IconExclamation);
}

void ChartCollectionDialog::exportRows()
{
    // The rows chosen, or with one or none chosen every chart the search finds.
    std::vector<CollectionRecord> records = chosenRecords();
    if (records.size() <= 1) {
        CollectionQuery matching;
        matching.Text = m_search->text();
        records = m_collection.Find(matching);
    }
    FileDialogSettings settings;
    settings.title = QStringLiteral("Export Charts");
    settings.filters = CollectionFileFilters();
    settings.defaultSuffix = QStringLiteral("aaf");
    settings.confirmOverwrite = true;
    const std::optional<QString> path = m_dialogs.chooseSaveFile(settings);
    if (!path || path->isEmpty())
        return;
    if (const QString problem = WriteCollectionFile(*path, records); !problem.isEmpty())
        tell(QStringLiteral("The charts were not exported:\r\n\r\n") + problem, MessageFlags::IconError);
}

bool ChartCollectionDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Down from the search field goes on to the list, where the arrows choose.
    if (watched == m_search && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && m_model->rowCount({}) > 0) {
        m_table->setFocus();
        m_table->selectRow(std::min(m_table->currentIndex().row() + 1, m_model->rowCount({}) - 1));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
