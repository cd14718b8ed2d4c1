#pragma once
// TfrmPref, the "General Preferences" window: automatic refresh, the start-up location and
// pause, start-up minimising, the automatic wallpaper and its placement, automatic warnings,
// the unit system, the HTTP proxy and large-font adjustment. Every showing reloads the controls
// from the settings; most values are stored by OK, a few at the click that changes them.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace context
{
class AppContext;
}

namespace prefs
{

class TfrmPref : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmPref(context::AppContext& ctx);

    // The pause-time texts with their stored values, and the other fixed lists, in order.
    static const QList<QPair<QString, QString>>& pauseTimes();
    static const QStringList& wallpaperStyles();
    static const QStringList& autoWallpaperChoices();

    void FormShow();
    void radioYesupstatClick();
    void radioNoupstatClick();
    void cboAutoWallpaperChange();
    void cboWallpaperStylesChange();
    void ckMinimizedClick();
    void ckAutoWarnYesClick();
    void ckAutoWarnNoClick();
    void CheckBox1Click();
    void btnOkayClick();
    void btnCancelClick();
    void BitBtn1Click();

    // After the state dialog stored a regional radar choice: the wallpaper box shows it.
    void showStoredAutoWallpaper();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The controls; tests and other windows find them by object name.
    QRadioButton* radioYesupstat;
    QRadioButton* radioNoupstat;
    QComboBox* cboStartupLoc;
    QComboBox* cboPauseTime;
    QComboBox* cboAutoWallpaper;
    QComboBox* cboWallpaperStyles;
    QLineEdit* txtXloc;
    QLineEdit* txtYloc;
    QCheckBox* ckAutoWarnYes;
    QCheckBox* ckAutoWarnNo;
    QCheckBox* ckMinimized;
    QCheckBox* ckAdjustLargeFonts;
    QCheckBox* CheckBox1;
    QLineEdit* EditProxy;
    QLineEdit* EditProxyPort;
    QLineEdit* txtProxyUserid;
    QLineEdit* txtProxyPass;
    QRadioButton* radioEnglish;
    QRadioButton* radioMetric;
    QPushButton* btnOkay;
    QPushButton* btnCancel;
    QPushButton* BitBtn1;

    context::AppContext& ctx;
    QSize m_designSize;
    bool m_largeFontsApplied = false;

    void build();
    void setListsEnabled(bool enabled);
    void setProxyFieldsEnabled(bool enabled);
    void setXYEnabled(bool enabled);
    void geAutoScale();
};

// Whether a wallpaper offset is a whole number from 0 to 99999, as the X and Y fields take it.
bool validWallpaperOffset(const QString& text);

} // namespace prefs
