#pragma once
// The catalogue's location tree as a read-only item model, in stored order. The model reads
// the catalogue's nodes in place, so the chooser's tree costs nothing to build however many
// places the catalogue holds. A model index's internal id is the node's index in stored order.

#include "locations/catalogue.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>

namespace locations
{

class LocationTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit LocationTreeModel(const Catalogue& catalogue, QObject* parent = nullptr);

    // Nodes in stored order: 0 is the root.
    int nodeCount() const { return static_cast<int>(m_tree.size()); }
    QString nodeText(int node) const { return m_tree.value(node).text; }
    // The node's text upper-cased, for the case-insensitive search.
    const QString& upperText(int node) const { return m_upper[node]; }
    int parentNode(int node) const { return m_tree.value(node).parent; }
    QModelIndex indexOfNode(int node) const;
    // The node of an index; -1 for an invalid one.
    static int nodeOf(const QModelIndex& index)
    {
        return index.isValid() ? static_cast<int>(index.internalId()) : -1;
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const QList<TreeNode>& m_tree;
    QList<int> m_roots; // the nodes without a parent
    QList<int> m_row;   // each node's row under its parent
    QList<QString> m_upper;
};

} // namespace locations
