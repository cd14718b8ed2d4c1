/*
 * Adds a web cam address to the first free user cam slot in the "Settings" group, or, when every
 * slot is taken, lets the user delete one and retries. The dialog builds all its controls once,
 * with the delete row hidden. showDialog resets it through FormShow before each showing.
 * OKBtnClick checks the address with addressAccepted, then scans the slots. It either stores the
 * address and closes, or fills the list and grows the dialog to show the delete row.
 * btnDeleteUserCamClick clears the chosen slot and calls OKBtnClick again to finish the add.
 */
#include "imagery/add_user_cam_dialog.h"

#include "context/app_context.h"
#include "imagery/user_cams.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace imagery
{

namespace
{
// kHeight shows only the address row and OK/Cancel. The delete row's button spans y 184 to 212,
// past 196, so it stays out of sight until the dialog grows to kFullHeight.
constexpr int kWidth = 400;
constexpr int kHeight = 196;
constexpr int kFullHeight = 260;

const char* const kExtensions[] = {".jpg", ".JPG", ".jpeg", ".JPEG",
                                   ".gif", ".GIF", ".bmp",  ".BMP"};
} // namespace

// Controls sit at fixed pixel positions inside kWidth. The delete row is created now but stays
// hidden until OKBtnClick finds every slot taken.
TDlgAddUserCam::TDlgAddUserCam(context::AppContext& ctx) : QDialog(nullptr), ctx(ctx)
{
    setObjectName(QStringLiteral("DlgAddUserCam"));
    setWindowTitle(QStringLiteral("Add a Web Cam"));
    setAccessibleName(QStringLiteral("Add a Web Cam"));
    setModal(false);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128)); // navy
    setPalette(p);
    setAutoFillBackground(true);

    lblExplain = new QLabel(QStringLiteral("Enter the full URL of the IMAGE file (web cam).  It "
                                           "must end in GIF, BMP, JPEG or JPG."),
                            this);
    lblExplain->setWordWrap(true);
    lblExplain->setStyleSheet(QStringLiteral("color: white"));
    lblExplain->setGeometry(16, 12, kWidth - 32, 44);
    txtCamURL = new QLineEdit(QStringLiteral("http://"), this);
    txtCamURL->setObjectName(QStringLiteral("txtCamURL"));
    txtCamURL->setAccessibleName(QStringLiteral("Web cam address"));
    txtCamURL->setGeometry(16, 64, kWidth - 32, 24);
    lblExplain->setBuddy(txtCamURL);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    // OK spans x 76 to 176 and Cancel 224 to 324, 24 pixels either side of the centre at 200.
    OKBtn->setGeometry(kWidth / 2 - 124, 112, 100, 28);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(kWidth / 2 + 24, 112, 100, 28);
    lblSelectCamDelete = new QLabel(QStringLiteral("Select Cam to delete:"), this);
    lblSelectCamDelete->setStyleSheet(QStringLiteral("color: white"));
    lblSelectCamDelete->setGeometry(16, 160, 140, 24);
    cboUserCams = new QComboBox(this);
    cboUserCams->setObjectName(QStringLiteral("cboUserCams"));
    cboUserCams->setAccessibleName(QStringLiteral("Cam to delete"));
    cboUserCams->setGeometry(16, 186, kWidth - 150, 24);
    lblSelectCamDelete->setBuddy(cboUserCams);
    btnDeleteUserCam = new QPushButton(QStringLiteral("&Delete Cam"), this);
    btnDeleteUserCam->setObjectName(QStringLiteral("btnDeleteUserCam"));
    btnDeleteUserCam->setGeometry(kWidth - 124, 184, 108, 28);
    for (QWidget* w : {static_cast<QWidget*>(lblSelectCamDelete),
                       static_cast<QWidget*>(cboUserCams), static_cast<QWidget*>(btnDeleteUserCam)})
        w->hide();

    connect(OKBtn, &QPushButton::clicked, this, &TDlgAddUserCam::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDlgAddUserCam::CancelBtnClick);
    connect(btnDeleteUserCam, &QPushButton::clicked, this, &TDlgAddUserCam::btnDeleteUserCamClick);
    setFixedSize(kWidth, kHeight);
}

void TDlgAddUserCam::showDialog()
{
    // FormShow runs first so that centring uses the short height.
    FormShow();
    // Without a primary screen the dialog keeps its current position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void TDlgAddUserCam::FormShow()
{
    setFixedSize(kWidth, kHeight);
    txtCamURL->setText(QStringLiteral("http://"));
    OKBtn->setVisible(true);
    // A list left from an earlier full house would otherwise hang below the fold.
    lblSelectCamDelete->hide();
    cboUserCams->hide();
    btnDeleteUserCam->hide();
}

// On refusal the user gets a message and both callers return at once, so nothing is written or
// deleted.
bool TDlgAddUserCam::addressAccepted()
{
    const QString address = txtCamURL->text();
    if (address.size() < 12) {
        ctx.dialogs().message(QStringLiteral("Sorry, invalid web cam URL found."));
        return false;
    }
    bool accepted = false;
    // An extension counts wherever indexOf finds it from the second character on. Only the listed
    // lower and upper case spellings match.
    for (const char* ext : kExtensions)
        accepted = accepted || address.indexOf(QLatin1String(ext), 1) >= 1;
    if (!accepted) {
        ctx.dialogs().beep();
        ctx.dialogs().message(QStringLiteral(
            "Sorry, invalid URL for a web cam image. It must end with .gif, .bmp, .jpeg or .jpg"));
        return false;
    }
    return true;
}

void TDlgAddUserCam::OKBtnClick()
{
    if (!addressAccepted()) return;
    const QString address = txtCamURL->text();
    // The list is rebuilt on each attempt. When no slot is free, it ends up holding every slot's
    // stored value in slot order.
    cboUserCams->clear();
    for (int slot = 1; slot <= kUserCamSlots; ++slot) {
        const QString stored = ctx.readSetting(QStringLiteral("Settings"), userCamSetting(slot));
        if (userCamSlotFree(stored)) {
            ctx.writeSetting(QStringLiteral("Settings"), userCamSetting(slot), address);
            showUserCamEntry(ctx, slot, address);
            hide();
            ctx.dialogs().message(QStringLiteral(
                "You may now select your web cam from the Images->Web Cams menu listing."));
            close();
            return;
        }
        cboUserCams->addItem(stored);
    }
    // With no current item, pressing Delete without a choice clears nothing.
    cboUserCams->setCurrentIndex(-1); // nothing chosen yet
    ctx.dialogs().beep();
    ctx.dialogs().message(QStringLiteral(
        "Sorry, only five user Cams are allowed.  Please select one of your existing "
        "\n\rcams to delete and press the Delete button."));
    OKBtn->setVisible(false);
    lblSelectCamDelete->show();
    cboUserCams->show();
    btnDeleteUserCam->show();
    // Grows the dialog so the delete row, shown just above, becomes visible.
    setFixedSize(kWidth, kFullHeight);
}

void TDlgAddUserCam::btnDeleteUserCamClick()
{
    // An address edited into something unusable after the refusal would leave the deleted cam
    // with nothing in its place: it is refused before anything is deleted, list kept open.
    if (!addressAccepted()) return;
    cboUserCams->hide();
    btnDeleteUserCam->hide();
    const QString chosen =
        cboUserCams->currentIndex() >= 0 ? cboUserCams->currentText() : QString();
    // If two slots hold the chosen address, only the lower-numbered one is cleared.
    for (int slot = 1; slot <= kUserCamSlots && !chosen.isEmpty(); ++slot) {
        if (ctx.readSetting(QStringLiteral("Settings"), userCamSetting(slot)) == chosen) {
            ctx.writeSetting(QStringLiteral("Settings"), userCamSetting(slot), QString());
            showUserCamEntry(ctx, slot, QString());
            break;
        }
    }
    // Retrying the add fills the slot just freed. If nothing was cleared, every slot is still
    // taken, so the list is filled and shown again.
    OKBtnClick();
}

} // namespace imagery
