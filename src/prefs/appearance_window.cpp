/*
 * Builds the options window that edits the main window's appearance. Its menus pick colours or
 * pictures, apply them through the appearance routines at once and store each choice in the
 * Settings section. The constructor builds the menus before FormCreate, which needs the
 * transparency actions to set their checks from the stored flag and then moves the window beside
 * the main one. Every colour item runs the same modal colour dialog through pickColour; a cancel
 * changes and stores nothing, and any std::exception during a pick is reported in a message box.
 */
#include "prefs/appearance_window.h"

#include "platform/dialogs.h"
#include "prefs/appearance.h"
#include "settings/colour_text.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>

#include <exception>

namespace prefs
{

namespace
{

const QColor kTeal(0, 128, 128);
const QColor kAqua(0, 255, 255);
// The colour dialog's failure texts, as each menu has always shown them.
const QString kColourFailed = QStringLiteral("Error - Color selection dialog failed to load");
const QString kColourFailedDot = QStringLiteral("Error - Color selection dialog failed to load.");

// Converted through the settings colour type, so the stored text has the form the restore code
// parses.
QString colourText(const QColor& c)
{
    return settings::colourToText(settings::fromQColor(c));
}

// The sample labels fill their own background so both chosen colours show.
void paintLabel(QLabel* l, const QColor& background, const QColor& text)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, text);
    l->setPalette(pal);
    l->setAutoFillBackground(true);
}

} // namespace

TfrmOptions::TfrmOptions(context::AppContext& ctx, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ctx(ctx)
{
    setObjectName("frmOptions");
    setWindowTitle("Skyglass - Options");
    setAccessibleName("Appearance options");
    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName("ColorDialog1");
    ColorDialog1->setOptions(QColorDialog::DontUseNativeDialog); // no alpha: solid colours only
    buildMenus();
    buildContents();
    FormCreate();
}

void TfrmOptions::buildMenus()
{
    QMenuBar* bar = menuBar();
    // Gives each item an object name for lookup and connects it only when a handler is given.
    auto add = [this](QMenu* menu, const QString& text, const char* name,
                      void (TfrmOptions::*handler)()) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (handler) connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu* labels = bar->addMenu("Labels");
    mnuLabelColor = add(labels, "Label Color", "mnuLabelColor", &TfrmOptions::mnuLabelColorClick);
    mnuLabelFontColor =
        add(labels, "Font Color", "mnuLabelFontColor", &TfrmOptions::mnuLabelFontColorClick);

    QMenu* stats = bar->addMenu("Stats");
    mnuStatsFontColor =
        add(stats, "Font Color", "mnuStatsFontColor", &TfrmOptions::mnuStatsFontColorClick);
    QMenu* trans = stats->addMenu("Label Transparency");
    mnuTransOff = add(trans, "Off", "mnuTransOff", &TfrmOptions::mnuTransOffClick);
    mnuTransOn = add(trans, "On", "mnuTransOn", &TfrmOptions::mnuTransOnClick);
    // The two checks are kept opposite by hand in the click handlers and FormCreate; Off is the
    // start state until the flag is read.
    for (QAction* a : {mnuTransOff, mnuTransOn})
        a->setCheckable(true);
    mnuTransOff->setChecked(true);

    QMenu* bkgd = bar->addMenu("Background");
    mnuDefaultBlack =
        add(bkgd, "default (black)", "mnuDefaultBlack", &TfrmOptions::mnuDefaultBlackClick);
    mnuPickColor =
        add(bkgd, "Pick your own color", "mnuPickColor", &TfrmOptions::mnuPickColorClick);
    mnuPickImage = add(bkgd, "Pick your own background image", "mnuPickImage",
                       &TfrmOptions::mnuPickImageClick);
    bkgd->addSeparator();
    // Each entry binds a member pointer to its menu text and stored built-in name; the object name
    // is "mnu" plus the text without spaces, e.g. "Green Forest" gives mnuGreenForest.
    const std::pair<QAction**, std::pair<const char*, const char*>> pictures[] = {
        {&mnuGlobe, {"Globe", "globe1"}},          {&mnuForest, {"Green Forest", "forest1"}},
        {&mnuMahogany, {"Mahogany", "mahogany1"}}, {&mnuSky, {"Sky", "sky1"}},
        {&mnuWater, {"Waterdrops", "water1"}},
    };
    // F1: this window's page of the help.
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    // The connection has this window as context, so it ends when the window is destroyed.
    connect(help, &QAction::triggered, this,
            [this] { this->ctx.commands().run(context::cmd::kHelpAppearance); });
    addAction(help);
    for (const auto& [action, texts] : pictures) {
        const QString picture = QString::fromLatin1(texts.second);
        *action = bkgd->addAction(QString::fromLatin1(texts.first));
        (*action)->setObjectName(QStringLiteral("mnu") +
                                 QString::fromLatin1(texts.first).remove(' '));
        // The name is captured by value, so each item shows and stores its own picture through
        // showBuiltinBackground.
        connect(*action, &QAction::triggered, this,
                [this, picture] { showBuiltinBackground(this->ctx, picture); });
    }
}

void TfrmOptions::buildContents()
{
    auto* client = new QWidget(this);
    client->setObjectName("client");
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    client->setPalette(pal);
    client->setAutoFillBackground(true);
    QFont f = client->font();
    f.setFamilies({"Liberation Sans", "Arial", "sans-serif"});
    f.setPixelSize(11);
    client->setFont(f);
    setCentralWidget(client);

    lblInfo = new QLabel(
        "Choose menu items above to make color adjustments on the objects available.  Changes "
        "will be made immediately to the main Skyglass window; saved automatically.",
        client);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInfo->setGeometry(8, 4, 181, 68);

    lblSample1 = new QLabel("Sky Conditions:", client);
    lblSample1->setObjectName("lblSample1");
    paintLabel(lblSample1, kTeal, Qt::black);
    lblSample1->setGeometry(8, 74, 97, 17);
    QFont sample = lblSample1->font();
    sample.setPixelSize(13);
    lblSample1->setFont(sample);
    lblSample2 = new QLabel("5000%", client);
    lblSample2->setObjectName("lblSample2");
    paintLabel(lblSample2, Qt::black, kAqua);
    lblSample2->setGeometry(112, 74, 75, 17);
    lblSample2->setFont(sample);

    lblExplain = new QLabel(
        "The \"label color\" refers to the background color of the label (teal in the "
        "example above).  The \"label font\" is black in the example above.   The STATS "
        "font color above is light blue.  You can also may it's background Transparent by "
        "selecting that option.",
        client);
    lblExplain->setObjectName("lblExplain");
    lblExplain->setWordWrap(true);
    lblExplain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblExplain->setGeometry(8, 96, 181, 98);

    // 195 x 196 client pixels below the menu bar.
    client->setFixedSize(195, 196);
    // The menu bar's height is added so the client area keeps exactly 195 x 196.
    setFixedSize(195, 196 + menuBar()->sizeHint().height());
}

void TfrmOptions::FormCreate()
{
    // Only turns On; without the flag the Off check from buildMenus stays.
    if (ctx.readFlag("Settings", "lbltrans")) {
        mnuTransOn->setChecked(true);
        mnuTransOff->setChecked(false);
    }
    // Beside the main window, overlapping its right edge a little.
    if (const QWidget* main = ctx.main().widget()) move(main->x() + main->width() - 50, y());
}

bool TfrmOptions::pickColour(QColor& chosen)
{
    // Any result but Accepted, such as closing the dialog, counts as a cancel.
    if (ColorDialog1->exec() != QDialog::Accepted) return false;
    chosen = ColorDialog1->selectedColor();
    // Alpha is forced opaque so the stored colour carries no transparency.
    chosen.setAlpha(255);
    return chosen.isValid();
}

void TfrmOptions::mnuLabelColorClick()
{
    try {
        QColor c;
        if (!pickColour(c)) return;
        const QString text = colourText(c);
        applyCaptionLabelColour(ctx, text);
        // Applied before it is stored, so the main window changes at once.
        ctx.writeSetting("Settings", "labelcolor", text);
    } catch (const std::exception&) {
        ctx.dialogs().message(kColourFailed);
    }
}

void TfrmOptions::mnuLabelFontColorClick()
{
    try {
        QColor c;
        if (!pickColour(c)) return;
        const QString text = colourText(c);
        applyCaptionLabelFontColour(ctx, text);
        ctx.writeSetting("Settings", "Labelfcolor", text);
    } catch (const std::exception&) {
        ctx.dialogs().message(kColourFailedDot);
    }
}

void TfrmOptions::mnuStatsFontColorClick()
{
    try {
        QColor c;
        if (!pickColour(c)) return;
        // Compared as settings colours, so two QColors converting to the same value count as
        // equal; after the warning the colour is still applied and stored.
        if (settings::fromQColor(c) == settings::fromQColor(windowColour(ctx)))
            ctx.dialogs().message("Warning - this color is also the form background color.");
        const QString text = colourText(c);
        applyValueLabelFontColour(ctx, text);
        ctx.writeSetting("Settings", "statsfcolor", text);
    } catch (const std::exception&) {
        ctx.dialogs().message(kColourFailedDot);
    }
}

void TfrmOptions::mnuTransOffClick()
{
    // Off is stored as an empty value, On as "y".
    ctx.writeSetting("Settings", "lbltrans", QString());
    mnuTransOff->setChecked(true);
    mnuTransOn->setChecked(false);
    setLabelsTransparent(ctx, false);
}

void TfrmOptions::mnuTransOnClick()
{
    ctx.writeSetting("Settings", "lbltrans", "y");
    mnuTransOn->setChecked(true);
    mnuTransOff->setChecked(false);
    setLabelsTransparent(ctx, true);
}

void TfrmOptions::mnuDefaultBlackClick()
{
    // Clearing formbkgd sends restoreBackground down the plain colour path, which then reads
    // Formbkcolor "clBlack".
    ctx.writeSetting("Settings", "formbkgd", QString());
    showPlainBackground(ctx, Qt::black);
    ctx.writeSetting("Settings", "Formbkcolor", "clBlack");
    ctx.main().repaint();
}

void TfrmOptions::mnuPickColorClick()
{
    try {
        QColor c;
        if (!pickColour(c)) return;
        ctx.writeSetting("Settings", "formbkgd", QString());
        // Every picture control is hidden, so the new colour shows through.
        hideAllBackgrounds(ctx);
        // The options window's own client takes the colour too.
        QWidget* client = centralWidget();
        QPalette pal = client->palette();
        pal.setColor(QPalette::Window, c);
        client->setPalette(pal);
        setWindowColour(ctx, c);
        // Stored from the main window's colour as read back, which is black when there is no
        // client area.
        ctx.writeSetting("Settings", "Formbkcolor", colourText(windowColour(ctx)));
    } catch (const std::exception&) {
        ctx.dialogs().message(kColourFailed);
    }
}

// The chosen file is loaded before anything is stored or hidden: a file that cannot be read is
// reported and the current background stays, instead of a broken path being kept for the next
// start.
void TfrmOptions::mnuPickImageClick()
{
    try {
        QFileDialog dialog(this, "Select GIF Image for Background", QString(),
                           "GIF Image files (*.gif)");
        dialog.setObjectName("OpenDialog1");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix("gif");
        // A cancel or an empty selection leaves everything unchanged.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        const QString path = dialog.selectedFiles().constFirst();
        const QImage picture = loadBackgroundGif(path);
        if (picture.isNull()) {
            ctx.dialogs().message(backgroundLoadError(path));
            return;
        }
        ctx.writeSetting("Settings", "formbkgd", path);
        showOwnBackground(ctx, picture);
    } catch (const std::exception&) {
        ctx.dialogs().message(kColourFailed);
    }
}

void showAppearanceWindow(context::AppContext& ctx)
{
    // Show, raise and activate bring the window to the front even when it is already open.
    TfrmOptions& w = ctx.window<TfrmOptions>();
    w.show();
    w.raise();
    w.activateWindow();
}

void registerAppearanceCommands(context::AppContext& ctx)
{
    // ctx is captured by reference, so it must outlive every run of this command.
    ctx.commands().add(context::cmd::kPrefsAppearance, [&ctx] { showAppearanceWindow(ctx); });
}

} // namespace prefs
