/*
 * Builds the preferences window as a fixed-size navy form of absolutely placed controls, loads it
 * from the stored settings each time code shows it, and writes the settings back when OK is
 * pressed. build() makes the controls once and wires their handlers; FormShow() refills lists and
 * values on every non-spontaneous show. A few choices take effect at once (start minimized,
 * weather warnings, a regional radar wallpaper through the state dialog). The rest wait for
 * btnOkayClick(), which can stop with the window open on a bad proxy port and otherwise passes the
 * proxy to the HTTP client and closes.
 */
#include "prefs/preferences_window.h"

#include "context/app_context.h"
#include "locations/presets.h"
#include "net/proxy_settings.h"
#include "platform/dialogs.h"
#include "platform/large_fonts.h"
#include "settings/settings_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>

namespace prefs
{

namespace
{

// The settings section that every key read or written in this window belongs to.
const QString kSettings = QStringLiteral("Settings");
// The automatic wallpaper entry that hands the choice to the state dialog; a stored choice carries
// a suffix after this text, so it is matched with contains() on OK.
const QString kRegional = QStringLiteral("Regional/State Radar");
const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);

// Field backgrounds: silver while a field is switched off, the window colour while in use.
void setFieldBackground(QWidget* w, bool windowColour)
{
    QPalette p = w->palette();
    // Uses the application palette, not the widget's own, so a field switched back on loses the
    // silver it was given earlier instead of keeping it.
    const QColor c = windowColour ? QGuiApplication::palette().color(QPalette::Base) : kSilver;
    // All three colour groups get the same Base so the colour holds whether the field is enabled,
    // disabled or in an inactive window.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, c);
    // A switched-off field still shows what it holds.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(64, 64, 64));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(64, 64, 64));
    w->setPalette(p);
}

// Paints a check box's background in c with white text; used for the green Yes and red No warning
// boxes.
void setBoxColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
    w->setBackgroundRole(QPalette::Window);
    // Without auto-fill the Window colour set above would not be painted behind the box.
    w->setAutoFillBackground(true);
}

// The sorted lists keep their entries in order without regard to letter case.
void addSorted(QComboBox* box, const QString& text)
{
    // Scans past every entry that sorts before or equal to the new one, so equal texts keep their
    // insertion order; e.g. inserting "Boston" into {"Austin", "denver"} stops at "denver" and
    // lands at index 1.
    int i = 0;
    while (i < box->count() && box->itemText(i).compare(text, Qt::CaseInsensitive) <= 0)
        ++i;
    box->insertItem(i, text);
}

// Sets a check box or radio button as code does: its click handler runs only when the state
// actually changes (the handlers are connected to toggled()).
void setChecked(QAbstractButton* b, bool checked)
{
    b->setChecked(checked);
}

} // namespace

// Accepts one to five ASCII digits only: "0" and "12345" pass, while "", "123456", "-1" and " 7"
// fail (OK trims spaces before calling). The limit of five matches the X and Y fields' maximum
// length.
bool validWallpaperOffset(const QString& text)
{
    if (text.isEmpty() || text.size() > 5) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Pairs the text shown with the millisecond value stored as PauseTime; FormShow maps a stored
// value to its text and OK maps the chosen text back.
const QList<QPair<QString, QString>>& TfrmPref::pauseTimes()
{
    static const QList<QPair<QString, QString>> list{
        {"1 second", "1000"},    {"2 seconds", "2000"},   {"5 seconds", "5000"},
        {"10 seconds", "10000"}, {"15 seconds", "15000"}, {"30 seconds", "30000"}};
    return list;
}

// The first three indexes match the stored Wallpaperloc values "0", "1" and "2"; the fourth means
// the stored value is "X,Y".
const QStringList& TfrmPref::wallpaperStyles()
{
    static const QStringList list{"Tile", "Center", "SizeToFit", "Choose X,Y:"};
    return list;
}

// Order here does not matter, since FormShow inserts the entries case-insensitively sorted; the
// chosen text is stored as it stands.
const QStringList& TfrmPref::autoWallpaperChoices()
{
    static const QStringList list{"None",
                                  "Regional/State Radar",
                                  "Australia Satellite Image - JCU/JMA",
                                  "Australia (Queensland) Satellite Image - JCU/JMA",
                                  "N.A. Surface Temperature Contour - Purdue",
                                  "GMS Infrared - Australia, east Asia, west Pacific Ocean",
                                  "GMS-5 - Japan and Far East Infrared",
                                  "GOES-East Infrared - North and South America",
                                  "GOES-West Infrared - North America and Pacific Ocean",
                                  "Meteosat Infrared - Africa, Europe, and Atlantic Ocean",
                                  "US Frontal Positions - Purdue",
                                  "US Monthly Precipitation - Purdue",
                                  "US Radar Image - Purdue",
                                  "US Radar Image - Yahoo",
                                  "US Surface Data Plot - Purdue",
                                  "Europe Satellite Image",
                                  "Europe Satellite Image - Meteo",
                                  "Global Temp/Weather Image - UW-M",
                                  "US Infrared Satellite Image - Purdue",
                                  "US Infrared/Satellite/Radar Image - Purdue",
                                  "U.S. StormWatch"};
    return list;
}

// A top-level window with no parent; only the controls are built here, and their values are loaded
// when the window is shown.
TfrmPref::TfrmPref(context::AppContext& c) : QWidget(nullptr), ctx(c)
{
    build();
}

void TfrmPref::build()
{
    setObjectName("frmPref");
    setWindowTitle("Skyglass - Preferences");
    setAccessibleName("General Preferences");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The size the absolute geometries below were laid out for.
    m_designSize = QSize(583, 408);
    setFixedSize(m_designSize);
    QFont f;
    // The first family available on the system is used; the pixel size keeps text in step with the
    // pixel geometries.
    f.setFamilies({"Liberation Sans", "Arial", "Nimbus Sans", "Helvetica", "sans-serif"});
    f.setPixelSize(11);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::Window, kNavy);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    // With a width the label gets a fixed wrapped box for long explanations; without one it is
    // only placed and keeps its own size.
    auto label = [](const QString& text, QWidget* parent, int x, int y, int w = -1, int h = -1) {
        auto* l = new QLabel(text, parent);
        if (w > 0) {
            l->setGeometry(x, y, w, h);
            l->setWordWrap(true);
        } else {
            l->move(x, y);
        }
        return l;
    };
    // Object names let other code find the controls; accessible names are what screen readers
    // announce.
    auto named = [](QWidget* w, const char* name, const QString& accessible, QRect geometry) {
        w->setObjectName(name);
        w->setAccessibleName(accessible);
        w->setGeometry(geometry);
    };
    auto buddy = [](QLabel* l, QWidget* w) { l->setBuddy(w); };

    auto* grpAuto = new QGroupBox(" Auto Update ", this);
    grpAuto->setGeometry(8, 4, 567, 252);

    label("Do you want the stats automatically updated?", grpAuto, 12, 22);
    radioYesupstat = new QRadioButton("Yes", grpAuto);
    named(radioYesupstat, "radioYesupstat", "Automatic update: Yes", QRect(300, 19, 50, 20));
    radioNoupstat = new QRadioButton("No", grpAuto);
    named(radioNoupstat, "radioNoupstat", "Automatic update: No", QRect(360, 19, 50, 20));
    // Only a starting state; FormShow sets the stored value before the window appears.
    radioNoupstat->setChecked(true);

    buddy(label("Start-up Location:", grpAuto, 12, 52), cboStartupLoc = new QComboBox(grpAuto));
    named(cboStartupLoc, "cboStartupLoc", "Start-up Location", QRect(130, 48, 200, 22));
    // Editable with NoInsert: typed text is shown and saved on OK but never added to the list.
    cboStartupLoc->setEditable(true);
    cboStartupLoc->setInsertPolicy(QComboBox::NoInsert);
    label("Select the location you would like Skyglass to \"Get Stats\" on when it starts up.",
          grpAuto, 345, 44, 210, 34);

    buddy(label("Seconds to pause before start  up:", grpAuto, 12, 88),
          cboPauseTime = new QComboBox(grpAuto));
    named(cboPauseTime, "cboPauseTime", "Seconds to pause before start up",
          QRect(210, 84, 120, 22));
    cboPauseTime->setEditable(true);
    cboPauseTime->setInsertPolicy(QComboBox::NoInsert);
    // FormShow keeps the current text when the stored pause is not in the list, so this is what a
    // first showing falls back to.
    cboPauseTime->setEditText("1 second");

    buddy(label("Wallpaper Image:", grpAuto, 12, 124), cboAutoWallpaper = new QComboBox(grpAuto));
    named(cboAutoWallpaper, "cboAutoWallpaper", "Wallpaper Image", QRect(130, 120, 330, 22));
    // A pick list, but it must also show a stored regional radar choice ("Regional/State
    // Radar=CT"), which is not one of its entries: the text field is read-only.
    cboAutoWallpaper->setEditable(true);
    cboAutoWallpaper->lineEdit()->setReadOnly(true);
    cboAutoWallpaper->setInsertPolicy(QComboBox::NoInsert);
    cboAutoWallpaper->setMaxVisibleItems(10);
    label("As Skyglass gets an update, it can automatically update your Wallpaper with one of "
          "these selections.  "
          "If you don't want this, choose \"None\".",
          grpAuto, 12, 148, 545, 30);

    buddy(label("Wallpaper style:", grpAuto, 12, 190), cboWallpaperStyles = new QComboBox(grpAuto));
    named(cboWallpaperStyles, "cboWallpaperStyles", "Wallpaper style", QRect(130, 186, 120, 22));
    buddy(label("X:", grpAuto, 270, 190), txtXloc = new QLineEdit(grpAuto));
    named(txtXloc, "txtXloc", "Wallpaper X", QRect(288, 186, 50, 22));
    buddy(label("Y:", grpAuto, 352, 190), txtYloc = new QLineEdit(grpAuto));
    named(txtYloc, "txtYloc", "Wallpaper Y", QRect(370, 186, 50, 22));
    // X and Y stay off until the "Choose X,Y:" style is picked.
    for (QLineEdit* e : {txtXloc, txtYloc}) {
        e->setMaxLength(5);
        e->setEnabled(false);
        setFieldBackground(e, false);
    }

    label("Do you want to be automatically notified of Weather Warnings?", grpAuto, 12, 224);
    ckAutoWarnYes = new QCheckBox("Yes", grpAuto);
    named(ckAutoWarnYes, "ckAutoWarnYes", "Weather warnings: Yes", QRect(360, 220, 50, 22));
    setBoxColour(ckAutoWarnYes, QColor(0, 128, 0));
    ckAutoWarnNo = new QCheckBox("No", grpAuto);
    named(ckAutoWarnNo, "ckAutoWarnNo", "Weather warnings: No", QRect(416, 220, 50, 22));
    setBoxColour(ckAutoWarnNo, QColor(128, 0, 0));
    // Starting state only; FormShow sets the stored warning choice.
    ckAutoWarnNo->setChecked(true);
    label("US Only", grpAuto, 476, 224);

    ckMinimized = new QCheckBox("Minimize on Start-up", this);
    named(ckMinimized, "ckMinimized", "Minimize on Start-up", QRect(20, 262, 170, 20));
    ckAdjustLargeFonts = new QCheckBox("Adjust for Large Fonts", this);
    named(ckAdjustLargeFonts, "ckAdjustLargeFonts", "Adjust for Large Fonts",
          QRect(200, 262, 170, 20));

    auto* grpProxy = new QGroupBox(" Proxy Settings ", this);
    grpProxy->setGeometry(8, 288, 362, 112);
    CheckBox1 = new QCheckBox("Use these Proxy Settings", grpProxy);
    named(CheckBox1, "CheckBox1", "Use these Proxy Settings", QRect(10, 18, 200, 20));
    buddy(label("Proxy:", grpProxy, 10, 48), EditProxy = new QLineEdit(grpProxy));
    named(EditProxy, "EditProxy", "Proxy", QRect(70, 44, 150, 22));
    buddy(label("Proxy Port:", grpProxy, 230, 48), EditProxyPort = new QLineEdit(grpProxy));
    named(EditProxyPort, "EditProxyPort", "Proxy Port", QRect(292, 44, 60, 22));
    buddy(label("Userid:", grpProxy, 10, 80), txtProxyUserid = new QLineEdit(grpProxy));
    named(txtProxyUserid, "txtProxyUserid", "Proxy user id", QRect(70, 76, 120, 22));
    buddy(label("Password:", grpProxy, 198, 80), txtProxyPass = new QLineEdit(grpProxy));
    named(txtProxyPass, "txtProxyPass", "Proxy password", QRect(256, 76, 96, 22));
    // Off until FormShow or the check box switches them on.
    setProxyFieldsEnabled(false);

    auto* grpMetric = new QGroupBox(" Metric Setting ", this);
    grpMetric->setGeometry(378, 262, 197, 70);
    label("For temperatures, etc.", grpMetric, 10, 20);
    radioEnglish = new QRadioButton("Use English", grpMetric);
    named(radioEnglish, "radioEnglish", "Use English", QRect(10, 40, 90, 20));
    radioEnglish->setChecked(true);
    radioMetric = new QRadioButton("Use Metric", grpMetric);
    named(radioMetric, "radioMetric", "Use Metric", QRect(104, 40, 90, 20));

    btnOkay = new QPushButton("&OK", this);
    named(btnOkay, "btnOkay", "OK", QRect(384, 368, 58, 28));
    // Enter in a field presses OK.
    btnOkay->setDefault(true);
    btnCancel = new QPushButton("&Cancel", this);
    named(btnCancel, "btnCancel", "Cancel", QRect(448, 368, 62, 28));
    BitBtn1 = new QPushButton("&Help", this);
    named(BitBtn1, "BitBtn1", "Help", QRect(516, 368, 58, 28));

    // Click handlers: the boxes' run whenever their state changes, by a click or in code.
    connect(radioYesupstat, &QRadioButton::toggled, this, [this](bool on) {
        // A radio group emits toggled for the button turning off as well, so only the one turning
        // on runs its handler.
        if (on) radioYesupstatClick();
    });
    connect(radioNoupstat, &QRadioButton::toggled, this, [this](bool on) {
        if (on) radioNoupstatClick();
    });
    // activated fires only on a user choice, not on the clear() and setEditText() calls in
    // FormShow, so refilling the list never opens the state dialog.
    connect(cboAutoWallpaper, &QComboBox::activated, this, [this] { cboAutoWallpaperChange(); });
    connect(cboWallpaperStyles, &QComboBox::activated, this,
            [this] { cboWallpaperStylesChange(); });
    connect(ckMinimized, &QCheckBox::toggled, this, [this] { ckMinimizedClick(); });
    connect(ckAdjustLargeFonts, &QCheckBox::toggled, this, [this] { ckMinimizedClick(); });
    connect(ckAutoWarnYes, &QCheckBox::toggled, this, [this] { ckAutoWarnYesClick(); });
    connect(ckAutoWarnNo, &QCheckBox::toggled, this, [this] { ckAutoWarnNoClick(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(btnOkay, &QPushButton::clicked, this, [this] { btnOkayClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TfrmPref::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, such as a restore from minimized; skipping
    // them keeps unsaved edits from being replaced by stored values.
    if (!event->spontaneous()) FormShow();
    QWidget::showEvent(event);
}

void TfrmPref::setListsEnabled(bool enabled)
{
    // The start-up location and automatic wallpaper lists apply only with automatic update on.
    for (QComboBox* box : {cboStartupLoc, cboAutoWallpaper}) {
        box->setEnabled(enabled);
        setFieldBackground(box, enabled);
    }
}

void TfrmPref::setProxyFieldsEnabled(bool enabled)
{
    for (QLineEdit* e : {EditProxy, EditProxyPort, txtProxyUserid, txtProxyPass}) {
        e->setEnabled(enabled);
        setFieldBackground(e, enabled);
    }
}

void TfrmPref::setXYEnabled(bool enabled)
{
    for (QLineEdit* e : {txtXloc, txtYloc}) {
        e->setEnabled(enabled);
        setFieldBackground(e, enabled);
    }
}

void TfrmPref::FormShow()
{
    // Centred on the screen.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        // E.g. a 1920 x 1080 screen at 0,0 and the 583 x 408 window give a position of 669, 336.
        move(g.x() + g.width() / 2 - width() / 2, g.y() + g.height() / 2 - height() / 2);
    }

    // Automatic update: shown on when stored as "y" or not stored at all (the refresh timer
    // itself takes an absent value as off).
    if (ctx.readFlag(kSettings, "AutoUpdate", true)) {
        setChecked(radioYesupstat, true);
        setListsEnabled(true);
    } else {
        setChecked(radioNoupstat, true);
        setListsEnabled(false);
    }

    // Start minimized, large fonts, metric or English units.
    setChecked(ckMinimized, ctx.readFlag(kSettings, "StartMinimized"));
    setChecked(ckAdjustLargeFonts, ctx.readFlag(kSettings, "AdjustLargeFonts"));
    if (ctx.readFlag(kSettings, "Metric"))
        setChecked(radioMetric, true);
    else
        setChecked(radioEnglish, true);

    // The start-up location: the preset locations and "None".
    const locations::StartupChoices startup = locations::startupChoices();
    // Cleared first so each showing does not add the entries again.
    cboStartupLoc->clear();
    for (const QString& item : startup.items)
        addSorted(cboStartupLoc, item);
    // With no stored location the field is left empty.
    cboStartupLoc->setEditText(startup.hasText ? startup.text : QString());

    // The start-up pause: a stored value outside the list leaves the field as it was.
    const QString keptPause = cboPauseTime->currentText();
    cboPauseTime->clear();
    QString pauseText = keptPause;
    const QString pause = ctx.readSetting(kSettings, "PauseTime");
    for (const auto& [text, value] : pauseTimes()) {
        cboPauseTime->addItem(text);
        if (value == pause) pauseText = text;
    }
    cboPauseTime->setEditText(pauseText);

    // The automatic wallpaper.
    cboAutoWallpaper->clear();
    for (const QString& choice : autoWallpaperChoices())
        addSorted(cboAutoWallpaper, choice);
    // Run after the list is filled so a stored text that is not an entry still appears in the
    // field.
    showStoredAutoWallpaper();

    // Warnings: the boxes' handlers store the value again when a box changes here.
    if (ctx.readFlag(kSettings, "AutoWarn")) {
        setChecked(ckAutoWarnYes, true);
        setChecked(ckAutoWarnNo, false);
    } else {
        setChecked(ckAutoWarnNo, true);
        setChecked(ckAutoWarnYes, false);
    }

    // Proxy.
    if (!ctx.readFlag(kSettings, "ProxyUse")) {
        setChecked(CheckBox1, false);
        setProxyFieldsEnabled(false);
    } else {
        setChecked(CheckBox1, true);
    }
    const QList<QPair<const char*, QLineEdit*>> proxyFields{{"Proxy", EditProxy},
                                                            {"ProxyPort", EditProxyPort},
                                                            {"ProxyUserid", txtProxyUserid},
                                                            {"ProxyPass", txtProxyPass}};
    for (const auto& [name, field] : proxyFields) {
        const QString value = ctx.readSetting(kSettings, name);
        // A key that was never stored leaves the field's text as it was.
        if (value != settings::kAbsent) field->setText(value);
    }

    // Wallpaper placement.
    cboWallpaperStyles->clear();
    cboWallpaperStyles->addItems(wallpaperStyles());
    const QString loc = ctx.readSetting(kSettings, "Wallpaperloc");
    // E.g. "120,45" selects "Choose X,Y:" with X "120" and Y "45"; "300" gives X empty and Y
    // "300".
    if (loc == "0" || loc == settings::kAbsent)
        cboWallpaperStyles->setCurrentIndex(0);
    else if (loc == "1")
        cboWallpaperStyles->setCurrentIndex(1);
    else if (loc == "2")
        cboWallpaperStyles->setCurrentIndex(2);
    else {
        cboWallpaperStyles->setCurrentIndex(3);
        // Cut at the first comma; without one, X is empty and Y holds the whole text.
        const qsizetype comma = loc.indexOf(QLatin1Char(','));
        txtXloc->setText(comma < 0 ? QString() : loc.left(comma));
        txtYloc->setText(loc.mid(comma + 1));
    }

    // Large fonts, once for the window's life: every showing runs this, and the window
    // would otherwise grow at each one.
    if (ctx.readFlag(kSettings, "AdjustLargeFonts") && !m_largeFontsApplied) {
        // Grows the fixed size by 30 x 15 before scaling, giving larger text room.
        m_largeFontsApplied = true;
        setFixedSize(width() + 30, height() + 15);
        geAutoScale();
    }
}

void TfrmPref::showStoredAutoWallpaper()
{
    const QString stored = ctx.readSetting(kSettings, "AutoWallpaper");
    // A wallpaper that was never stored shows as "None".
    cboAutoWallpaper->setEditText(stored == settings::kAbsent ? QStringLiteral("None") : stored);
}

// Grows the window, its controls and those of its groups by the screen's pixels per inch over
// 96, the rule of the main window. (Scaling by the screen's size over the 800 x 600 the window
// was laid out on gives two to four times the window on any screen of today.)
void TfrmPref::geAutoScale()
{
    // E.g. a factor of 1.25 turns a 613 x 423 window into 766 x 529; a factor of 1.0 or less
    // changes nothing.
    const double k = platform::largeFontsFactor(this);
    if (k <= 1.0) return;
    setFixedSize(qRound(width() * k), qRound(height() * k));
    QList<QWidget*> controls;
    // Direct children plus the direct children of each group box, which covers every control built
    // here.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        controls << w;
        if (qobject_cast<QGroupBox*>(w))
            controls << w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    }
    platform::scaleWidgets(controls, k);
}

void TfrmPref::radioYesupstatClick()
{
    setListsEnabled(true);
}

void TfrmPref::radioNoupstatClick()
{
    setListsEnabled(false);
}

void TfrmPref::cboAutoWallpaperChange()
{
    // Any other choice is only saved by OK.
    if (cboAutoWallpaper->currentText() != kRegional) return;
    // The state dialog stores the choice itself and then shows it here
    // ("prefs:auto-wallpaper-changed").
    ctx.state.state_dialog_mode = QStringLiteral("pref");
    // A preferences window without the state dialog (built on its own) leaves the choice as is.
    if (ctx.commands().has(context::cmd::kStatePref))
        ctx.commands().run(context::cmd::kStatePref);
    else
        ctx.state.state_dialog_mode.clear();
}

void TfrmPref::cboWallpaperStylesChange()
{
    // Only the fourth style uses the X and Y fields.
    setXYEnabled(cboWallpaperStyles->currentText() == "Choose X,Y:");
}

void TfrmPref::ckMinimizedClick()
{
    // Stored at once; Cancel does not undo it.
    ctx.writeFlag(kSettings, "StartMinimized", ckMinimized->isChecked());
}

void TfrmPref::ckAutoWarnYesClick()
{
    // Unchecking a box by hand does nothing, so both may end up unchecked and the last stored
    // value stays.
    if (!ckAutoWarnYes->isChecked()) return;
    // Unchecking No runs its handler, which returns at once because No is then unchecked.
    setChecked(ckAutoWarnNo, false);
    ctx.writeSetting(kSettings, "AutoWarn", "y");
}

void TfrmPref::ckAutoWarnNoClick()
{
    if (!ckAutoWarnNo->isChecked()) return;
    setChecked(ckAutoWarnYes, false);
    // The empty string stands for off.
    ctx.writeSetting(kSettings, "AutoWarn", "");
}

void TfrmPref::CheckBox1Click()
{
    // Flips the fields' enabled state instead of reading the box, so the two must stay in step.
    setProxyFieldsEnabled(!EditProxy->isEnabled());
}

void TfrmPref::btnOkayClick()
{
    // Automatic update (with a warning when no start-up location is chosen), start-up
    // location, pause and large fonts.
    const bool autoUpdate = radioYesupstat->isChecked();
    // Fewer than five characters counts as no location, e.g. "None" or an empty field; it only
    // warns and saving goes on.
    if (autoUpdate && cboStartupLoc->currentText().size() < 5)
        ctx.dialogs().message(
            "Warning - you chose auto-update but didn't choose a startup location.");
    ctx.writeFlag(kSettings, "AutoUpdate", autoUpdate);
    ctx.writeSetting(kSettings, "StartupLoc", cboStartupLoc->currentText());
    // Typed text that matches no entry leaves PauseTime as it was.
    for (const auto& [text, value] : pauseTimes())
        if (cboPauseTime->currentText() == text) ctx.writeSetting(kSettings, "PauseTime", value);
    ctx.writeSetting(kSettings, "AdjustLargeFonts", ckAdjustLargeFonts->isChecked() ? "y" : "");

    // Proxy: a port that is not a number stops here, with the window still open.
    if (CheckBox1->isChecked()) {
        try {
            // The number itself is not used; only the ConversionError matters.
            settings::toInt(EditProxyPort->text());
        } catch (const settings::ConversionError& e) {
            ctx.dialogs().error(e.message);
            // Settings written above this point stay written.
            return;
        }
        ctx.writeSetting(kSettings, "Proxy", EditProxy->text());
        ctx.writeSetting(kSettings, "ProxyPort", EditProxyPort->text());
        ctx.writeSetting(kSettings, "ProxyUse", "y");
        ctx.writeSetting(kSettings, "ProxyUserid", txtProxyUserid->text());
        ctx.writeSetting(kSettings, "ProxyPass", txtProxyPass->text());
    } else {
        // Off is stored as "n" here.
        ctx.writeSetting(kSettings, "ProxyUse", "n");
    }

    // Units, and the automatic wallpaper: a regional radar choice was stored by the state
    // dialog already.
    ctx.writeFlag(kSettings, "Metric", !radioEnglish->isChecked());
    // E.g. a stored "Regional/State Radar=CT" is not overwritten by the text shown in the field.
    if (!cboAutoWallpaper->currentText().contains(kRegional))
        ctx.writeSetting(kSettings, "AutoWallpaper", cboAutoWallpaper->currentText());

    // Wallpaper placement. X and Y are stored whatever they hold; a value the wallpaper cannot use
    // is pointed out first.
    const QString style = cboWallpaperStyles->currentText();
    if (style == "Tile")
        ctx.writeSetting(kSettings, "Wallpaperloc", "0");
    else if (style == "Center")
        ctx.writeSetting(kSettings, "Wallpaperloc", "1");
    else if (style == "SizeToFit")
        ctx.writeSetting(kSettings, "Wallpaperloc", "2");
    else if (style == "Choose X,Y:") {
        // Trimmed text is written back so the fields show exactly what is stored.
        txtXloc->setText(txtXloc->text().trimmed());
        txtYloc->setText(txtYloc->text().trimmed());
        // The messages only warn; e.g. X "abc" and Y "10" are still stored as "abc,10".
        if (!validWallpaperOffset(txtXloc->text()))
            ctx.dialogs().message(
                "Input error - you didn't enter a valid X value for Wallpaper location.");
        if (!validWallpaperOffset(txtYloc->text()))
            ctx.dialogs().message(
                "Input error - you didn't enter a valid Y value for Wallpaper location.");
        ctx.writeSetting(kSettings, "Wallpaperloc", txtXloc->text() + "," + txtYloc->text());
    } else {
        // Reached only when the field's text matches none of the four styles, e.g. with an empty
        // list.
        ctx.dialogs().message("Error - invalid choice from Wallpaper style options.");
    }

    // The new proxy settings go to the HTTP client at once.
    try {
        net::process_proxy_info(ctx.client());
    } catch (const settings::ConversionError& e) {
        // Unlike the port check above, an error here is shown and the window still closes.
        ctx.dialogs().error(e.message);
    }
    close();
}

void TfrmPref::btnCancelClick()
{
    // Nothing is written, but choices stored at once by handlers stay stored.
    close();
}

void TfrmPref::BitBtn1Click()
{
    // Help runs the shared help-contents command.
    ctx.commands().run(context::cmd::kHelpContents);
}

} // namespace prefs
