/*
 * Offers US states and radar regions in two combo boxes and turns the chosen entry's two-letter
 * code into a radar picture or an automatic wallpaper setting. The image-menu command clears
 * state_dialog_mode and hands the dialog a ShowRadar callback; the preferences command sets the
 * mode to "pref". showDialog refills both lists with nothing selected and centres the dialog.
 * OKBtnClick reads the mode from the shared state to choose between showing the picture and
 * storing the setting, and clears "pref" mode once it has been used.
 */
#include "locations/select_state_dialog.h"

#include "context/app_context.h"
#include "net/endpoints.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace locations
{

// Every entry except "None" must begin with a two-letter code and "-", because OK takes the code
// with left(2) and the caption part with mid(3).
const QStringList& radarStates()
{
    // Several states share a neighbour's picture through its code.
    static const QStringList states{"AL-Alabama",
                                    "AZ-Arizona",
                                    "AR-Arkansas",
                                    "CN-California North",
                                    "CS-California South",
                                    "CO-Colorado",
                                    "CT-Connecticut",
                                    "DC-Delaware",
                                    "DC-District of Columbia",
                                    "FL-Florida",
                                    "GA-Georgia",
                                    "ID-Idaho",
                                    "IL-Illinois",
                                    "IN-Indiana",
                                    "IA-Iowa",
                                    "KS-Kansas",
                                    "KY-Kentucky",
                                    "LA-Lousiana",
                                    "ME-Maine",
                                    "CT-Maryland",
                                    "CT-Massachusetts",
                                    "MI-Michigan",
                                    "MN-Minnesota",
                                    "MS-Mississippi",
                                    "MO-Missouri",
                                    "MT-Montana",
                                    "NE-Nebraska",
                                    "NV-Nevada",
                                    "NH-New Hampshire",
                                    "NJ-New Jersey",
                                    "NM-New Mexico",
                                    "NY-New York",
                                    "NC-North Carolina",
                                    "ND-North Dakota",
                                    "OH-Ohio",
                                    "OK-Oklahoma",
                                    "OR-Oregon",
                                    "PA-Pennsylvania",
                                    "CT-Rhode Island",
                                    "SC-South Carolina",
                                    "SD-South Dakota",
                                    "TN-Tennessee",
                                    "NT-Texas - North",
                                    "ST-Texas - South",
                                    "WT-Texas - West",
                                    "UT-Utah",
                                    "NH-Vermont",
                                    "VA-Virginia",
                                    "WA-Washington",
                                    "WV-West Virginia",
                                    "WI-Wisconsin",
                                    "WY-Wyoming",
                                    "None"};
    return states;
}

const QStringList& radarRegions()
{
    // Here "None" comes first, while in the state list it comes last.
    static const QStringList regions{"None",
                                     "R1-US Northeast Region",
                                     "R2-US Southeast Region",
                                     "R3-US North Central",
                                     "R4-US South Central",
                                     "R5-US Northwest",
                                     "R6-US Southwest",
                                     "US-United States"};
    return regions;
}

TSelectState_dlg::TSelectState_dlg(context::AppContext& ctx) : QDialog(nullptr), ctx(ctx)
{
    setObjectName(QStringLiteral("SelectState_dlg"));
    setWindowTitle(QStringLiteral("Select Radar Area Coverage"));
    setAccessibleName(windowTitle());
    // Not modal: the rest of the program stays usable while the dialog is open.
    setModal(false);

    auto* lblState = new QLabel(QStringLiteral("Select your state:"), this);
    lblState->setGeometry(16, 12, 200, 18);
    cboState = new QComboBox(this);
    cboState->setObjectName(QStringLiteral("cboState"));
    cboState->setAccessibleName(QStringLiteral("State"));
    cboState->setGeometry(16, 32, 220, 24);
    cboState->setMaxVisibleItems(20);
    lblState->setBuddy(cboState);
    auto* lblOr = new QLabel(QStringLiteral("OR"), this);
    lblOr->setGeometry(116, 64, 30, 18);
    auto* lblRegion = new QLabel(QStringLiteral("Select a Region:"), this);
    lblRegion->setGeometry(16, 88, 200, 18);
    cboRegion = new QComboBox(this);
    cboRegion->setObjectName(QStringLiteral("cboRegion"));
    cboRegion->setAccessibleName(QStringLiteral("Region"));
    cboRegion->setGeometry(16, 108, 220, 24);
    lblRegion->setBuddy(cboRegion);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    OKBtn->setGeometry(256, 32, 80, 26);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(256, 68, 80, 26);
    connect(OKBtn, &QPushButton::clicked, this, &TSelectState_dlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSelectState_dlg::CancelBtnClick);
    setFixedSize(352, 148);
}

void TSelectState_dlg::showDialog()
{
    FormShow();
    // Centres on the primary screen's available area; with no primary screen the dialog keeps its
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void TSelectState_dlg::FormShow()
{
    // Refilling on every show drops any earlier choice; index -1 leaves both boxes blank until the
    // user picks something.
    for (auto [box, items] :
         {std::pair{cboState, &radarStates()}, std::pair{cboRegion, &radarRegions()}}) {
        box->clear();
        box->addItems(*items);
        box->setCurrentIndex(-1); // nothing selected
    }
}

void TSelectState_dlg::OKBtnClick()
{
    // A box with nothing selected counts as empty.
    const QString state = cboState->currentIndex() >= 0 ? cboState->currentText() : QString();
    const QString region = cboRegion->currentIndex() >= 0 ? cboRegion->currentText() : QString();
    QString chosen;
    // A real state wins over any region, and the region is used only when the state box is blank
    // or "None". "None" in both boxes is refused with a beep and the dialog stays open.
    if (!state.isEmpty() && state != QLatin1String("None")) {
        chosen = state;
    } else if (region == QLatin1String("None")) {
        ctx.dialogs().beep();
        ctx.dialogs().message(QStringLiteral(
            "Sorry, you chose None for both selections. Please select a valid location."));
        return;
    } else {
        chosen = region;
    }
    // Example: "CN-California North" gives code "CN", file "CN_radar.GIF" and the caption part
    // "California North".
    const QString code = chosen.left(2);
    hide();
    const QString file = code + QStringLiteral("_radar.GIF");
    auto& s = ctx.state;
    // Empty mode is the image-menu path. The picture's address is the "maker" endpoint's base plus
    // the image path, so an endpoints override redirects it.
    if (s.state_dialog_mode.isEmpty()) {
        const RadarPicture radar{
            .url = net::Endpoints::instance().url(QStringLiteral("maker"),
                                                  QStringLiteral("/assets/images/wbank/") + file),
            .file = file,
            .title = QStringLiteral("Skyglass - ") + chosen.mid(3) +
                     QStringLiteral(" Radar - Courtesy of WeatherBank, Inc.")};
        // With no callback set, the choice is dropped without a message.
        if (m_showRadar) m_showRadar(radar);
    } else if (s.state_dialog_mode == QLatin1String("pref")) {
        // Example: code "CN" stores "Regional/State Radar=CN".
        const QString choice = QStringLiteral("Regional/State Radar=") + code;
        ctx.writeSetting(QStringLiteral("Settings"), QStringLiteral("AutoWallpaper"), choice);
        // The preferences window shows the stored choice in its automatic wallpaper box.
        ctx.commands().notify(context::cmd::kPrefsAutoWallpaperChanged);
        // Clearing the mode means a later OK writes the setting again only if the preferences
        // command sets the mode once more.
        s.state_dialog_mode.clear();
    }
    // Any other mode only closes the dialog.
    close();
}

void registerStateDialogCommands(context::AppContext& ctx, ShowRadar showRadar)
{
    // ctx is captured by reference, so the context must outlive the registered commands. showRadar
    // is copied into the lambda and handed to the dialog on every call.
    ctx.commands().add(context::cmd::kStateRadar, [&ctx, showRadar] {
        ctx.state.state_dialog_mode.clear();
        TSelectState_dlg& dialog = ctx.window<TSelectState_dlg>();
        dialog.setShowRadar(showRadar);
        dialog.showDialog();
    });
    ctx.commands().add(context::cmd::kStatePref, [&ctx] {
        // This command leaves the dialog's callback as it is; OK does not use it in this mode.
        ctx.state.state_dialog_mode = QStringLiteral("pref");
        ctx.window<TSelectState_dlg>().showDialog();
    });
}

} // namespace locations
