#pragma once
// The appearance window: colours of the main window's labels, their transparency, and the
// main window's background (black, a colour, a built-in picture or a GIF file of the user's).
// Every choice is applied to the main window at once and stored at once; there is no OK.

#include "context/app_context.h"

#include <QMainWindow>

class QAction;
class QColorDialog;
class QLabel;

namespace prefs
{

class TfrmOptions : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmOptions(context::AppContext& ctx, QWidget* parent = nullptr);

    void mnuLabelColorClick();
    void mnuLabelFontColorClick();
    void mnuStatsFontColorClick();
    void mnuTransOffClick();
    void mnuTransOnClick();
    void mnuDefaultBlackClick();
    void mnuPickColorClick();
    void mnuPickImageClick();

private:
    // Menu entries, by their component names; tests and other windows find them and the labels
    // by object name.
    QAction *mnuLabelColor, *mnuLabelFontColor, *mnuStatsFontColor, *mnuTransOff, *mnuTransOn,
        *mnuDefaultBlack, *mnuPickColor, *mnuPickImage, *mnuGlobe, *mnuForest, *mnuMahogany,
        *mnuSky, *mnuWater;
    QLabel *lblInfo, *lblSample1, *lblSample2, *lblExplain;
    // The colour dialog every colour choice runs; opened fully, solid colours only.
    QColorDialog* ColorDialog1;

    void FormCreate();
    void buildMenus();
    void buildContents();
    // Runs the colour dialog; false on Cancel.
    bool pickColour(QColor& chosen);

    context::AppContext& ctx;
};

// Shows the appearance window (not modal), made on first use.
void showAppearanceWindow(context::AppContext& ctx);
// "prefs:appearance": the main window's "&Background && Label Colors..." entry.
void registerAppearanceCommands(context::AppContext& ctx);

} // namespace prefs
