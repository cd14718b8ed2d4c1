#pragma once
// TDlgAddUserCam: adds a web cam address to the first free of the five user cam slots; when
// all are taken it lets the user delete one and puts the new address in its place.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace context
{
class AppContext;
}

namespace imagery
{

class TDlgAddUserCam : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgAddUserCam(context::AppContext& ctx);

    // Shows the dialog without making it modal.
    void showDialog();

    void FormShow();
    void OKBtnClick();
    void btnDeleteUserCamClick();
    void CancelBtnClick() { close(); }

private:
    // The controls; tests and other windows find them by object name.
    QLabel* lblExplain = nullptr;
    QLineEdit* txtCamURL = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QLabel* lblSelectCamDelete = nullptr;
    QComboBox* cboUserCams = nullptr;
    QPushButton* btnDeleteUserCam = nullptr;

    // OK's first checks: the address's length and picture type, with their refusals.
    bool addressAccepted();

    context::AppContext& ctx;
};

} // namespace imagery
