#pragma once
// The location chooser: the catalogue tree, a search by name and a US ZIP code box. OK fetches
// the conditions of the chosen place at once and shows them in the main window, which makes it
// the current location (the presets and the caption follow from the page).

#include "conditions/conditions_request.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace context
{
class AppContext;
}

namespace locations
{

class Catalogue;
class LocationTreeModel;

// Where the chooser shows the conditions it fetched: the main window's labels and what they
// last showed, given by the program when it registers the chooser. Without one (or when it
// gives none) the page goes to the context's main-window operations and nothing is kept.
using ConditionsRoute = std::function<std::optional<conditions::ConditionsTarget>()>;

class TfrmLocation : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* kCountCaption = "Total locations available above:";

    explicit TfrmLocation(context::AppContext& ctx, QWidget* parent = nullptr);

    void btnOkayClick();
    void btnCancelClick();
    void btnSearchGoClick();
    void btnSearchNextClick();
    void FormHelp();

    // The tree as the chooser reads it: nodes in stored order, 0 the root.
    LocationTreeModel& tree() { return *m_model; }
    // Shows and resolves over `catalogue` (kept by the caller) instead of the built-in one;
    // the search starts over.
    void setCatalogue(const Catalogue& catalogue);
    void setConditionsRoute(ConditionsRoute conditions) { m_conditions = std::move(conditions); }
    // The selected node, or -1; selecting -1 clears the selection.
    int selectedNode() const;
    void selectNode(int node);
    // The index of the last node Find or Next found (0 before any search) and the node count
    // last taken.
    int searchPosition() const { return m_searchPos; }
    int nodeCount() const { return m_count; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The controls; tests and other windows find them by object name.
    QLabel* lblSelect;
    QTreeView* TreeView1;
    QLabel* lblMissing;
    QLabel* lblTotalitems;
    QLabel* lblZip;
    QLineEdit* txtzipcode;
    QLabel* lblZipNote;
    QGroupBox* grpSearch;
    QLineEdit* txtSearchfor;
    QPushButton* btnSearchGo;
    QPushButton* btnSearchNext;
    QLabel* lblSearchNote;
    QPushButton* btnOkay;
    QPushButton* btnCancel;

    void FormShow();
    void geAutoScale();
    void takeCount();
    // Searches from `from` to the last node; the first match is selected, shown and becomes
    // the search position. `sorry` begins the not-found message.
    void searchFrom(int from, const QString& sorry);
    void runUsageCounter();

    context::AppContext& m_ctx;
    const Catalogue* m_catalogue;
    LocationTreeModel* m_model;
    ConditionsRoute m_conditions;
    int m_searchPos = 0;
    int m_count = 0;
    bool m_grown = false;
};

// mnuChooseLocationClick: on first use creates the chooser behind the busy indicator, then
// shows it, not modal, in front.
void mnuChooseLocationClick(context::AppContext& ctx, const ConditionsRoute& conditions = {});

// "window:chooser", the main window's "Choose Location...", showing what it fetches where
// `conditions` says.
void registerChooserCommands(context::AppContext& ctx, ConditionsRoute conditions = {});

} // namespace locations
