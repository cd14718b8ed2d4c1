#pragma once
// TSelectState_dlg: picks a US state or a radar region for the state and regional radar image
// from the maker's server. Shown by the image menu (the picture is shown at once) and by the
// preferences ("pref" mode: the choice becomes the automatic wallpaper source).

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

namespace context
{
class AppContext;
}

namespace locations
{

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
};

// "window:state-radar" (mode empty) and "window:state-pref" (mode "pref").
void registerStateDialogCommands(context::AppContext& ctx);

} // namespace locations
