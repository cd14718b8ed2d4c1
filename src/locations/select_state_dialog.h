#pragma once
// TSelectState_dlg: picks a US state or a radar region for the state and regional radar image
// from the maker's server. Shown by the image menu (the picture is shown at once) and by the
// preferences ("pref" mode: the choice becomes the automatic wallpaper source).

#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace context
{
class AppContext;
}

namespace locations
{

// The radar picture a choice asks for: where it is fetched, the local file it goes into and the
// image window's caption.
struct RadarPicture {
    QString url;
    QString file;
    QString title;
};
// Fetches and shows a chosen radar picture; the imagery subsystem provides it.
using ShowRadar = std::function<void(const RadarPicture&)>;

// The two lists, in the order the dialog shows them.
const QStringList& radarStates();
const QStringList& radarRegions();

class TSelectState_dlg : public QDialog
{
    Q_OBJECT
public:
    explicit TSelectState_dlg(context::AppContext& ctx);

    // Shows the dialog without making it modal, in the mode held by state_dialog_mode.
    void showDialog();
    // What OK does with a radar choice outside the preferences mode.
    void setShowRadar(ShowRadar showRadar) { m_showRadar = std::move(showRadar); }

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick() { close(); }

private:
    // The controls; tests and other windows find them by object name.
    QComboBox* cboState = nullptr;
    QComboBox* cboRegion = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    context::AppContext& ctx;
    ShowRadar m_showRadar;
};

// "window:state-radar" (mode empty; a choice goes to `showRadar`) and "window:state-pref"
// (mode "pref").
void registerStateDialogCommands(context::AppContext& ctx, ShowRadar showRadar = {});

} // namespace locations
