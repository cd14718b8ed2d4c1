/*
 * Builds the location chooser window and turns its choice into a conditions request. The tree
 * comes from a LocationTreeModel over a Catalogue, and beside it are a five-digit ZIP box, an
 * exact-text search with Find and Next, and OK and Cancel. OK walks the selected node up to the
 * root, splits that path into area, region and city, and has the catalogue resolve them into a
 * page path. It then hands the result to conditions::Get_the_Choice, using either the target from
 * the conditions route or a fallback view with a session of its own. Find and Next share m_count
 * and m_searchPos. mnuChooseLocationClick creates the window once per context and shows it on
 * every call.
 */
#include "locations/location_form.h"

#include "conditions/conditions_request.h"
#include "context/app_context.h"
#include "locations/catalogue.h"
#include "locations/location_tree_model.h"
#include "net/http_client.h"
#include "net/request.h"
#include "platform/dialogs.h"
#include "platform/large_fonts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>

#include <optional>

namespace locations
{

namespace
{

// Where the chooser's page goes when there is no main window (a run without one): the
// context's main-window operations, nothing remembered.
class MainWindowView : public conditions::ConditionsView
{
public:
    explicit MainWindowView(context::MainWindow& main) : m_main(main) {}
    void setStatus(const QString& text) override { m_main.setStatus(text); }
    void repaint() override { m_main.repaint(); }
    // The display, the tray hint and the moon picture have nowhere to go on the main window here,
    // so they are dropped, and presets() offers no menu.
    void showDisplay(const conditions::ConditionsDisplay&) override {}
    void setTrayIcon(int iconIndex) override { m_main.showTrayPicture(iconIndex); }
    void setTrayHint(const QString&) override {}
    void setCaption(const QString& caption) override { m_main.setCaption(caption); }
    void showMoon(const QString&) override {}
    locations::PresetMenu* presets() override { return nullptr; }

private:
    // Only a reference is held: the view lives as a local of btnOkayClick, and the main window
    // outlives it.
    context::MainWindow& m_main;
};

// A label owned by `parent` whose text wraps to the width the layout gives it.
QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Without a parent the window belongs to the main window's widget, and Qt::Window still makes it a
// top-level window. It starts on the built-in catalogue, which is loaded once and kept.
TfrmLocation::TfrmLocation(context::AppContext& ctx, QWidget* parent)
    : QWidget(parent ? parent : ctx.main().widget(), Qt::Window), m_ctx(ctx),
      m_catalogue(&Catalogue::builtIn())
{
    setObjectName("frmLocation");
    setWindowTitle("Skyglass - Choose Location");
    // The tree is drawn once, when the window is ready.
    setUpdatesEnabled(false);
    // The size is set in pixels, not points, because geAutoScale multiplies pixelSize(), which Qt
    // reports as -1 for a font sized in points.
    QFont design = font();
    design.setFamilies({"Liberation Sans", "Arial", "Helvetica", "sans-serif"});
    design.setPixelSize(11);
    setFont(design);

    lblSelect = new QLabel("Select a Location:", this);
    QFont heading = lblSelect->font();
    heading.setBold(true);
    lblSelect->setFont(heading);

    // The model reads the catalogue's tree. setCatalogue replaces both the model and the
    // catalogue.
    m_model = new LocationTreeModel(*m_catalogue, this);
    TreeView1 = new QTreeView(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setAccessibleName("Locations");
    TreeView1->setHeaderHidden(true);
    TreeView1->setUniformRowHeights(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setModel(m_model);
    TreeView1->hide(); // until the window is first shown
    lblSelect->setBuddy(TreeView1);

    lblMissing = wrappedLabel("If your country or state is not in the list, please e-mail me and "
                              "I'll see if I can add it.",
                              this);
    lblMissing->setObjectName("lblMissing");
    // The caption starts without a number; takeCount appends the node count.
    lblTotalitems = new QLabel(QString::fromLatin1(kCountCaption), this);
    lblTotalitems->setObjectName("lblTotalitems");

    lblZip = new QLabel("or enter US &Zip:", this);
    txtzipcode = new QLineEdit(this);
    txtzipcode->setObjectName("txtzipcode");
    txtzipcode->setAccessibleName("US Zip code");
    txtzipcode->setMaxLength(5);
    // A ZIP code is digits: anything else would go into the request line as it stands.
    txtzipcode->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), txtzipcode));
    // The box is as wide as six zeroes plus a margin, so five digits fit with room to spare.
    txtzipcode->setFixedWidth(txtzipcode->fontMetrics().horizontalAdvance("000000") + 12);
    lblZip->setBuddy(txtzipcode);
    lblZipNote =
        wrappedLabel("If you can't find your city, you may enter a zip code here and we'll "
                     "find your city or a city near you. (US Only)",
                     this);

    grpSearch = new QGroupBox(" Search  ", this);
    grpSearch->setObjectName("grpSearch");
    txtSearchfor = new QLineEdit(grpSearch);
    txtSearchfor->setObjectName("txtSearchfor");
    txtSearchfor->setAccessibleName("Search for");
    btnSearchGo = new QPushButton("Find", grpSearch);
    btnSearchGo->setObjectName("btnSearchGo");
    btnSearchNext = new QPushButton("Next", grpSearch);
    btnSearchNext->setObjectName("btnSearchNext");
    lblSearchNote =
        wrappedLabel("This does an EXACT search. Some locations may not be spelled the same "
                     "or may include other location names.",
                     grpSearch);
    auto* searchGrid = new QGridLayout(grpSearch);
    searchGrid->addWidget(txtSearchfor, 0, 0);
    searchGrid->addWidget(btnSearchGo, 0, 1);
    searchGrid->addWidget(btnSearchNext, 0, 2);
    searchGrid->addWidget(lblSearchNote, 1, 0, 1, 3);

    btnOkay = new QPushButton("&OK", this);
    btnOkay->setObjectName("btnOkay");
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");

    auto* zipRow = new QHBoxLayout;
    zipRow->addWidget(lblZip);
    zipRow->addWidget(txtzipcode);
    zipRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOkay);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSelect);
    layout->addWidget(TreeView1, 1);
    layout->addWidget(lblTotalitems);
    layout->addWidget(lblMissing);
    layout->addLayout(zipRow);
    layout->addWidget(lblZipNote);
    layout->addWidget(grpSearch);
    layout->addLayout(buttons);

    connect(btnOkay, &QPushButton::clicked, this, &TfrmLocation::btnOkayClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmLocation::btnCancelClick);
    connect(btnSearchGo, &QPushButton::clicked, this, &TfrmLocation::btnSearchGoClick);
    connect(btnSearchNext, &QPushButton::clicked, this, &TfrmLocation::btnSearchNextClick);
    // Return in the search box acts as Find, and Return in the ZIP box acts as OK.
    connect(txtSearchfor, &QLineEdit::returnPressed, this, &TfrmLocation::btnSearchGoClick);
    connect(txtzipcode, &QLineEdit::returnPressed, this, &TfrmLocation::btnOkayClick);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &TfrmLocation::FormHelp);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TfrmLocation::btnCancelClick);

    // The size the layout was made for; FormShow may grow it once for large fonts.
    resize(420, 560);
    setUpdatesEnabled(true);
}

void TfrmLocation::showEvent(QShowEvent* event)
{
    // Runs on every showing, before the base class handles the event.
    FormShow();
    QWidget::showEvent(event);
}

void TfrmLocation::FormShow()
{
    // Centres the window on its own screen, or on the primary screen if it has none. For example,
    // a 1920x1080 screen at 0,0 and a 420x560 window give a position of 750,260.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move(g.x() + g.width() / 2 - width() / 2, g.y() + g.height() / 2 - height() / 2);
    }
    TreeView1->show();
    // The box is cleared at each showing, because a ZIP of two or more characters would otherwise
    // win over the tree at the next OK.
    txtzipcode->clear();
    TreeView1->expand(m_model->indexOfNode(0));
    takeCount();
    // The larger window for large fonts, once: growing at every showing would have no end.
    if (!m_grown && m_ctx.readFlag("Settings", "AdjustLargeFonts")) {
        m_grown = true;
        resize(width() + 30, height() + 15);
        geAutoScale();
    }
}

// Enlarges the window and its text by the screen's pixels per inch over the 96 it was laid out
// for, on top of the scaling the desktop already applies, as the main window does.
void TfrmLocation::geAutoScale()
{
    // Any factor of 1 or less leaves everything as it is. With 1.25, a 450x575 window becomes
    // 563x719 and the 11-pixel font becomes 14.
    const double k = platform::largeFontsFactor(this);
    if (k <= 1.0) return;
    resize(qRound(width() * k), qRound(height() * k));
    QFont f = font();
    f.setPixelSize(qRound(f.pixelSize() * k));
    setFont(f);
    // The heading keeps its own font with its bold, so it is given the new pixel size directly.
    QFont heading = lblSelect->font();
    heading.setPixelSize(f.pixelSize());
    lblSelect->setFont(heading);
}

void TfrmLocation::takeCount()
{
    // Searches scan node indices from 1 up to this count, so the root (node 0) is never matched.
    m_count = m_model->nodeCount();
    lblTotalitems->setText(QString::fromLatin1(kCountCaption) + QLatin1Char(' ') +
                           QString::number(m_count));
}

int TfrmLocation::selectedNode() const
{
    // The selection is single, so the first selected index is the whole of it; nothing selected
    // gives -1.
    const QModelIndexList selected = TreeView1->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : LocationTreeModel::nodeOf(selected.first());
}

void TfrmLocation::selectNode(int node)
{
    // An index that does not exist, such as -1, clears the selection instead.
    const QModelIndex index = m_model->indexOfNode(node);
    if (!index.isValid()) {
        TreeView1->selectionModel()->clearSelection();
        return;
    }
    TreeView1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    TreeView1->scrollTo(index); // expands the parents too
}

void TfrmLocation::btnCancelClick()
{
    close();
}

void TfrmLocation::FormHelp()
{
    m_ctx.commands().run(context::cmd::kHelpChooser);
}

// The match is exact except for case, since both texts are compared upper-cased. A hit is
// remembered in m_searchPos, so Next after a hit at node 40 scans from node 41. On a miss
// m_searchPos stays where it was, and each later Next repeats the same scan.
void TfrmLocation::searchFrom(int from, const QString& sorry)
{
    const QString wanted = txtSearchfor->text();
    const QString upper = wanted.toUpper();
    for (int i = qMax(from, 1); i < m_count; ++i) {
        if (m_model->upperText(i) == upper) {
            selectNode(i);
            m_searchPos = i;
            m_ctx.dialogs().message(QStringLiteral("found it!"));
            return;
        }
    }
    m_ctx.dialogs().message(
        sorry + QLatin1Char('"') + wanted + QLatin1Char('"') + QStringLiteral(" was not found. ") +
        QStringLiteral("Please try to find it in the treeview.  If you ") +
        QStringLiteral("still cannot find your location, please e-mail me and ") +
        QStringLiteral("I'll see if I can add it for you."));
}

void TfrmLocation::btnSearchGoClick()
{
    // Find re-reads the node count and always starts at node 1.
    takeCount();
    searchFrom(1, QStringLiteral("Sorry, "));
}

void TfrmLocation::btnSearchNextClick()
{
    // The count of the last Find; before any, the tree's.
    if (m_count == 0) m_count = m_model->nodeCount();
    searchFrom(m_searchPos + 1, QStringLiteral("Sorry, next "));
}

void TfrmLocation::runUsageCounter()
{
    m_ctx.commands().notify(context::cmd::kUsageCounter);
}

void TfrmLocation::btnOkayClick()
{
    platform::Dialogs& dialogs = m_ctx.dialogs();

    // The path from the selected node up to the root; the walk leaves nothing selected.
    QString pathStr;
    // Each step prepends a node's text and "\". Selecting D under C under B under A under root R
    // gives "R\A\B\C\D\".
    for (int node = selectedNode(); node >= 0; node = m_model->parentNode(node))
        pathStr = m_model->nodeText(node) + QLatin1Char('\\') + pathStr;
    // The selection is cleared on every OK, including one that stops with a "please select"
    // message, so the user must select again.
    selectNode(-1);

    // The choice is made from this selection and this ZIP box alone, never from what an
    // earlier command left in the shared request fields.
    Choice choice;
    // No "\" in the path means nothing was selected. With a five-character ZIP nothing is said;
    // with a shorter one the message is shown and the choice still goes on with the ZIP alone.
    if (!pathStr.contains(QLatin1Char('\\'))) {
        // Nothing selected.
        if (txtzipcode->text().size() < 5)
            dialogs.message(QStringLiteral("Error - parsing pathStr."));
    } else {
        // Below the root, each node's text ends with "\": the area group, the country (or
        // area), the region and the city.
        QStringList parts =
            pathStr.mid(pathStr.indexOf(QLatin1Char('\\')) + 1).split(QLatin1Char('\\'));
        parts.removeLast(); // after the last "\"
        static const char* const kSelectMore[] = {"Error - please select a Continent.",
                                                  "Error - please select a Country.",
                                                  "Error - please select a State."};
        // Selecting the root leaves 0 parts and a continent or country leaves 1 or 2, so the table
        // index is always in range. A ZIP is not used here, even one that is filled in.
        if (parts.size() < 3) {
            dialogs.beep();
            dialogs.message(QString::fromLatin1(kSelectMore[parts.size()]));
            return;
        }
        // Four parts are taken as they are; three are a city right under its country.
        const int first = parts.size() >= 4 ? 1 : 0;
        choice.area = parts[first];
        choice.region = parts[first + 1];
        choice.city = parts[first + 2];
    }
    choice.zip = txtzipcode->text();

    // The chooser is hidden before resolving, so lookup messages appear without it; only
    // Incomplete shows it again.
    hide();
    const ResolvedKey resolved = m_catalogue->resolveChoice(choice);
    if (resolved.kind == ResolvedKey::Kind::Incomplete) {
        dialogs.beep();
        dialogs.message(QStringLiteral("Please select your location for weather conditions."));
        show();
        return;
    }
    // The usage counter still runs and the window closes even though nothing is fetched.
    if (!resolved.ok()) { // the station lookup failed and said so
        runUsageCounter();
        close();
        return;
    }

    context::MainWindow& main = m_ctx.main();
    // The main window is repainted before the request blocks.
    main.repaint();
    MainWindowView fallback(main);
    conditions::ConditionsSession ownSession;
    // The route set by setConditionsRoute may supply a target. Otherwise the fallback view and
    // ownSession, both locals of this call, take its place.
    std::optional<conditions::ConditionsTarget> target =
        m_conditions ? m_conditions() : std::nullopt;
    if (!target) target.emplace(conditions::ConditionsTarget{fallback, ownSession});
    try {
        conditions::Get_the_Choice(m_ctx, resolved, *target);
    } catch (const net::HttpError& e) {
        // The error goes to the target's status line. The chooser stays hidden, is not closed, and
        // the counter is not run.
        net::showError(e, [&target](const QString& text) { target->view.setStatus(text); });
        return;
    }
    runUsageCounter();
    close();
}

void TfrmLocation::setCatalogue(const Catalogue& catalogue)
{
    // The new model is installed before the old one is deleted, so the view never holds a deleted
    // model. The catalogue is kept only by pointer and must outlive the window or the next
    // setCatalogue call.
    auto* model = new LocationTreeModel(catalogue, this);
    TreeView1->setModel(model);
    delete m_model;
    m_model = model;
    m_catalogue = &catalogue;
    // A new tree makes the old search position meaningless, so Next starts over.
    m_searchPos = 0;
    takeCount();
    TreeView1->expand(m_model->indexOfNode(0));
}

void mnuChooseLocationClick(context::AppContext& ctx, const ConditionsRoute& conditions)
{
    // The window is created only once, between the busy notifications. The route is set only at
    // creation, so a later call with another route keeps the first one.
    if (!ctx.existingWindow<TfrmLocation>()) {
        ctx.commands().notify(context::cmd::kBusyShow);
        ctx.window<TfrmLocation>().setConditionsRoute(conditions);
        ctx.commands().notify(context::cmd::kBusyHide);
    }
    TfrmLocation& chooser = ctx.window<TfrmLocation>();
    chooser.show();
    chooser.raise();
    chooser.activateWindow();
}

void registerChooserCommands(context::AppContext& ctx, ConditionsRoute conditions)
{
    // The context is captured by reference and must outlive the command table; the route is
    // captured by copy.
    ctx.commands().add(context::cmd::kChooser,
                       [&ctx, conditions] { mnuChooseLocationClick(ctx, conditions); });
}

} // namespace locations
