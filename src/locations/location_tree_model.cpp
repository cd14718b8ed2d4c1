/*
 * Exposes the catalogue's node list to Qt views as a one-column, read-only tree whose internal ids
 * are node indices in stored order. The constructor precomputes each node's row under its parent,
 * the parentless nodes and the upper-cased texts, so indexOfNode() and parent() are direct
 * lookups. index() and rowCount() read the node's children list, and parent() goes through
 * indexOfNode() with the stored parent index.
 */
#include "locations/location_tree_model.h"

namespace locations
{

LocationTreeModel::LocationTreeModel(const Catalogue& catalogue, QObject* parent)
    : QAbstractItemModel(parent), m_tree(catalogue.tree())
{
    // Each node's row is its position in its parent's children list, and parentless nodes are
    // numbered in the order they appear. Example: root 0 with children [1, 2] gives m_row = [0, 0,
    // 1].
    m_row.resize(m_tree.size());
    m_upper.reserve(m_tree.size());
    for (qsizetype i = 0; i < m_tree.size(); ++i) {
        const TreeNode& node = m_tree[i];
        m_upper << node.text.toUpper();
        if (node.parent < 0) {
            m_row[i] = static_cast<int>(m_roots.size());
            m_roots << static_cast<int>(i);
        }
        for (qsizetype row = 0; row < node.children.size(); ++row)
            m_row[node.children[row]] = static_cast<int>(row);
    }
}

QModelIndex LocationTreeModel::indexOfNode(int node) const
{
    // The root's parent, -1, ends here, so parent() of a top-level index is the invalid index Qt
    // expects.
    if (node < 0 || node >= nodeCount()) return {};
    return createIndex(m_row[node], 0, quintptr(node));
}

QModelIndex LocationTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0) return {};
    const int p = nodeOf(parent);
    if (p < 0) {
        // Top level: the nodes without a parent (the one root).
        return row < m_roots.size() ? createIndex(row, 0, quintptr(m_roots[row])) : QModelIndex();
    }
    const QList<int>& children = m_tree[p].children;
    if (row >= children.size()) return {};
    return createIndex(row, 0, quintptr(children[row]));
}

QModelIndex LocationTreeModel::parent(const QModelIndex& child) const
{
    const int node = nodeOf(child);
    return node < 0 ? QModelIndex() : indexOfNode(m_tree[node].parent);
}

int LocationTreeModel::rowCount(const QModelIndex& parent) const
{
    // As Qt requires, only column 0 can have children.
    if (parent.column() > 0) return 0;
    const int p = nodeOf(parent);
    return static_cast<int>(p < 0 ? m_roots.size() : m_tree[p].children.size());
}

int LocationTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant LocationTreeModel::data(const QModelIndex& index, int role) const
{
    const int node = nodeOf(index);
    // Display, accessible and tooltip roles all give the plain node text; every other role gives
    // an empty variant.
    if (node < 0 ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole))
        return {};
    return m_tree[node].text;
}

Qt::ItemFlags LocationTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    // Read-only: the places can be chosen, never renamed.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace locations
