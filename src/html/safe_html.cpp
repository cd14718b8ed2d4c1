#include "html/safe_html.h"

#include <QByteArray>
#include <QHash>

#include <gumbo.h>

#include <cctype>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/mman.h>
#include <vector>

namespace html
{

namespace
{

// --- The parser's budget ------------------------------------------------------------------------
//
// The HTML5 tree construction rules have quadratic corners (formatting elements reopened for
// every new block, end tags that search a deep stack of open elements), and the parser frees
// its tree recursively. So every block the parser asks for comes from here: an arena that
// counts the memory handed out and the CPU time spent, and past either limit abandons the
// parse with a jump back to its start. Blocks are never given back one by one: the arena's
// chunks go together at the end, which also spares the recursive tree teardown.

class ParserBudget
{
public:
    ParserBudget(size_t maxBytes, int milliseconds) : m_left(maxBytes)
    {
        m_deadline = cpuNanoseconds() + qint64(milliseconds) * 1000000;
    }
    ~ParserBudget()
    {
        while (m_chunks) {
            void* chunk = m_chunks;
            m_chunks = *static_cast<void**>(chunk);
            std::free(chunk);
        }
    }
    ParserBudget(const ParserBudget&) = delete;
    ParserBudget& operator=(const ParserBudget&) = delete;

    std::jmp_buf jump;

    static void* allocate(void* self, size_t size)
    {
        return static_cast<ParserBudget*>(self)->take(size);
    }
    static void release(void*, void*) {}

private:
    static constexpr size_t kChunk = 256 * 1024;
    static constexpr size_t kHugeChunk = 2 * 1024 * 1024;
    static constexpr size_t kAlign = 16;

    static qint64 cpuNanoseconds()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

    void* take(size_t size)
    {
        // The clock is read now and then: every block costs the parser far more than a read.
        if (++m_calls % 256 == 0 && cpuNanoseconds() > m_deadline) std::longjmp(jump, 1);
        size = (size + kAlign - 1) & ~(kAlign - 1);
        if (size > m_left) std::longjmp(jump, 1);
        m_left -= size;
        if (size > m_free) {
            // Each chunk starts with a link to the one before. A big page needs tens of
            // megabytes: past the first chunk they come in huge pages where the system offers
            // them, which spares the thousands of page faults of fresh small pages.
            const bool huge = m_chunks != nullptr && size + kAlign <= kHugeChunk;
            const size_t chunk = huge ? kHugeChunk : qMax(size, kChunk) + kAlign;
            auto* fresh = static_cast<char*>(huge ? std::aligned_alloc(kHugeChunk, chunk)
                                                  : std::malloc(chunk));
            if (!fresh) std::longjmp(jump, 1);
            if (huge) madvise(fresh, chunk, MADV_HUGEPAGE);
            *reinterpret_cast<void**>(fresh) = m_chunks;
            m_chunks = fresh;
            m_next = fresh + kAlign;
            m_free = chunk - kAlign;
        }
        void* p = m_next;
        m_next += size;
        m_free -= size;
        return p;
    }

    void* m_chunks = nullptr;
    char* m_next = nullptr;
    size_t m_free = 0;
    size_t m_left;
    qint64 m_deadline = 0;
    unsigned m_calls = 0;
};

// The parse, or nullptr when it ran out of its budget. Nothing with a destructor lives in this
// frame or in the parser's, so leaving them by a jump is safe.
GumboOutput* parseWithin(ParserBudget& budget, const GumboOptions* options, const char* text,
                         size_t length)
{
    if (setjmp(budget.jump) != 0) return nullptr;
    return gumbo_parse_with_options(options, text, length);
}

// --- Elements HTML does not know --------------------------------------------------------------
//
// A start tag of an element HTML does not know (a page's own invention, or a picture tag
// switched off by rewriting its name) opens an element that stays open to the end of the page,
// and every later paragraph then makes the parser search through all of them. Such tags become
// comments before parsing ("<?" opens one, and the parser ends it at the tag's first '>'), so
// their content stays where it was and nothing piles up.

bool endsTagName(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/' || c == '>';
}

QByteArray unknownTagsAsComments(const QByteArray& page)
{
    QByteArray out;
    const char* p = page.constData();
    const char* const end = p + page.size();
    const char* copied = p;
    while (const char* lt = static_cast<const char*>(std::memchr(p, '<', size_t(end - p)))) {
        p = lt + 1;
        if (p == end || !std::isalpha(static_cast<unsigned char>(*p))) continue;
        const char* name = p;
        while (p < end && !endsTagName(*p))
            ++p;
        if (gumbo_tagn_enum(name, unsigned(p - name)) != GUMBO_TAG_UNKNOWN) continue;
        if (out.isEmpty()) out.reserve(page.size() + page.size() / 32);
        out.append(copied, lt + 1 - copied);
        out.append('?');
        copied = lt + 1;
    }
    if (copied == page.constData()) return page;
    out.append(copied, end - copied);
    return out;
}

// --- What is kept --------------------------------------------------------------------------------

enum class Kind {
    Drop,      // the element and everything in it
    Unwrap,    // the element goes, its content stays
    Inline,    // kept as it is
    Block,     // kept as it is; set apart from its neighbours when flattened
    AsDiv,     // a block the view does not know, kept as a division
    AsPre,     // preformatted text of an older kind
    AsList,    // an older list
    Void,      // kept, has no content
    Table,     // kept within the table limits
    TablePart, // kept inside a kept table
    Cell,      // kept inside a kept table row
};

Kind kindOf(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_A:
    case GUMBO_TAG_B:
    case GUMBO_TAG_I:
    case GUMBO_TAG_U:
    case GUMBO_TAG_S:
    case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_BIG:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP:
    case GUMBO_TAG_TT:
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_KBD:
    case GUMBO_TAG_SAMP:
    case GUMBO_TAG_VAR:
    case GUMBO_TAG_CITE:
    case GUMBO_TAG_DFN:
    case GUMBO_TAG_FONT:
    case GUMBO_TAG_NOBR:
    case GUMBO_TAG_Q:
    case GUMBO_TAG_ABBR:
    case GUMBO_TAG_ACRONYM:
    case GUMBO_TAG_SPAN:
        return Kind::Inline;
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
        return Kind::Block;
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_MULTICOL:
        return Kind::AsDiv;
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_PLAINTEXT:
        return Kind::AsPre;
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_DIR:
        return Kind::AsList;
    case GUMBO_TAG_BR:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_IMAGE:
        return Kind::Void;
    case GUMBO_TAG_TABLE:
        return Kind::Table;
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TR:
        return Kind::TablePart;
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
        return Kind::Cell;
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_FRAMESET:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_DATALIST:
    case GUMBO_TAG_OPTGROUP:
    case GUMBO_TAG_OPTION:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_ISINDEX:
    case GUMBO_TAG_MENUITEM:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_MAP:
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BGSOUND:
    case GUMBO_TAG_COLGROUP:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_MATH:
    case GUMBO_TAG_SVG:
        return Kind::Drop;
    default:
        return Kind::Unwrap;
    }
}

// --- Attribute values
// -----------------------------------------------------------------------------

QByteArray attribute(const GumboElement& e, const char* name)
{
    const GumboAttribute* a = gumbo_get_attribute(&e.attributes, name);
    return a ? QByteArray(a->value) : QByteArray();
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// A whole number at the start of the value, within [lo, hi]; empty when there is none.
QByteArray number(const QByteArray& v, int lo, int hi)
{
    qsizetype i = 0;
    while (i < v.size() && isSpace(v[i]))
        ++i;
    qint64 n = 0;
    const qsizetype start = i;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
        n = qMin<qint64>(n * 10 + (v[i] - '0'), qint64(hi));
    if (i == start) return {};
    return QByteArray::number(qBound(qint64(lo), n, qint64(hi)));
}

// A length in pixels (up to `hi`) or a percentage.
QByteArray length(const QByteArray& v, int hi)
{
    const QByteArray n = number(v, 0, hi);
    if (n.isEmpty()) return {};
    return v.trimmed().endsWith('%') ? QByteArray::number(qMin(n.toInt(), 100)) + '%' : n;
}

// "#rgb", "#rrggbb" or a colour name.
QByteArray colour(const QByteArray& raw)
{
    const QByteArray v = raw.trimmed();
    if (v.startsWith('#') && (v.size() == 4 || v.size() == 7)) {
        for (qsizetype i = 1; i < v.size(); ++i)
            if (!isxdigit(static_cast<unsigned char>(v[i]))) return {};
        return v;
    }
    if (v.isEmpty() || v.size() > 20) return {};
    for (const char c : v)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return {};
    return v;
}

QByteArray oneOf(const QByteArray& raw, std::initializer_list<const char*> allowed)
{
    const QByteArray v = raw.trimmed().toLower();
    for (const char* a : allowed)
        if (v == a) return v;
    return {};
}

// An address the view may link to or name a picture by: relative, or with one of the given
// schemes. Blanks and control characters, which browsers drop from addresses, go first so
// that "java\tscript:" is seen for what it is.
QByteArray address(const QByteArray& raw, std::initializer_list<const char*> schemes)
{
    QByteArray v;
    v.reserve(raw.size());
    for (const char c : raw)
        if (static_cast<unsigned char>(c) > 0x20 && c != 0x7f) v += c;
    if (v.isEmpty() || v.size() > 2048) return {};
    const qsizetype colon = v.indexOf(':');
    qsizetype end = v.size();
    for (const char stop : {'/', '?', '#', '\\'}) {
        const qsizetype at = v.indexOf(stop);
        if (at >= 0) end = qMin(end, at);
    }
    if (colon < 0 || colon > end) return v; // relative
    const QByteArray scheme = v.left(colon).toLower();
    for (const char* s : schemes)
        if (scheme == s) return v;
    return {};
}

// A short plain text, such as a picture's description or an anchor's name.
QByteArray plain(const QByteArray& v, qsizetype max)
{
    return v.size() > max ? QByteArray() : v;
}

// Runs of ordinary characters are copied whole; only the markup characters are replaced.
void escapeInto(QByteArray& out, const char* s, bool inAttribute)
{
    const char* special = inAttribute ? "&<>\"" : "&<>";
    while (*s) {
        const size_t run = std::strcspn(s, special);
        out.append(s, qsizetype(run));
        s += run;
        switch (*s) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            return; // the end of the text
        }
        ++s;
    }
}

const GumboVector* childrenOf(const GumboNode* node)
{
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
        return &node->v.document.children;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
        return &node->v.element.children;
    default:
        return nullptr;
    }
}

const GumboNode* child(const GumboVector* v, unsigned i)
{
    return static_cast<const GumboNode*>(v->data[i]);
}

// Nodes in every table's subtree (the table itself included), in one pass over the tree.
QHash<const GumboNode*, qsizetype> tableSizes(const GumboNode* root)
{
    struct Frame {
        const GumboNode* node;
        unsigned next;
        qsizetype size;
    };
    QHash<const GumboNode*, qsizetype> sizes;
    std::vector<Frame> stack{{root, 0, 1}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        const GumboVector* children = childrenOf(f.node);
        if (children && f.next < children->length) {
            stack.push_back({child(children, f.next++), 0, 1});
            continue;
        }
        const Frame done = f;
        stack.pop_back();
        if (done.node->type == GUMBO_NODE_ELEMENT && done.node->v.element.tag == GUMBO_TAG_TABLE)
            sizes.insert(done.node, done.size);
        if (!stack.empty()) stack.back().size += done.size;
    }
    return sizes;
}

// --- Writing the page out again
// --------------------------------------------------------------------

class Writer
{
public:
    Writer(const SafeHtmlLimits& limits, const GumboNode* root)
        : m_limits(limits), m_tableSizes(tableSizes(root))
    {
    }

    QByteArray write(const GumboNode* root)
    {
        m_out = "<html><body";
        if (const GumboNode* body = findBody(root)) {
            const GumboElement& e = body->v.element;
            attr("bgcolor", colour(attribute(e, "bgcolor")));
            attr("text", colour(attribute(e, "text")));
        }
        m_out += '>';
        walk(root);
        m_out += "</body></html>";
        return m_out;
    }

private:
    struct Frame {
        const GumboNode* node;
        unsigned next;
        const char* close; // the end tag written when the frame ends, if its start was written
        bool inTable;      // the children are the rows, sections or cells of a kept table
        int tables;        // kept tables around the children
    };

    static const GumboNode* findBody(const GumboNode* root)
    {
        const GumboVector* top = childrenOf(root);
        for (unsigned i = 0; top && i < top->length; ++i) {
            const GumboNode* html = child(top, i);
            if (html->type != GUMBO_NODE_ELEMENT || html->v.element.tag != GUMBO_TAG_HTML) continue;
            const GumboVector* parts = &html->v.element.children;
            for (unsigned j = 0; j < parts->length; ++j) {
                const GumboNode* part = child(parts, j);
                if (part->type == GUMBO_NODE_ELEMENT && part->v.element.tag == GUMBO_TAG_BODY)
                    return part;
            }
        }
        return nullptr;
    }

    void walk(const GumboNode* root)
    {
        std::vector<Frame> stack{{root, 0, nullptr, false, 0}};
        while (!stack.empty()) {
            Frame& f = stack.back();
            const GumboVector* children = childrenOf(f.node);
            if (!children || f.next >= children->length) {
                if (f.close) {
                    m_out += "</";
                    m_out += f.close;
                    m_out += '>';
                    --m_depth;
                    m_afterBreak = false;
                }
                stack.pop_back();
                continue;
            }
            const GumboNode* node = child(children, f.next++);
            const Frame parent = f; // `f` moves when the stack grows
            switch (node->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_CDATA:
                m_afterBreak = false;
                [[fallthrough]];
            case GUMBO_NODE_WHITESPACE:
                escapeInto(m_out, node->v.text.text, false);
                break;
            case GUMBO_NODE_ELEMENT:
                enter(node, parent, stack);
                break;
            default:
                break; // comments and templates
            }
        }
    }

    // Content kept, element not: the element's place is marked so words do not run together.
    void flatten(const GumboNode* node, Kind kind, const Frame& parent, std::vector<Frame>& stack)
    {
        if (kind == Kind::Cell)
            m_out += ' ';
        else if (kind != Kind::Inline && kind != Kind::Unwrap)
            separate();
        stack.push_back({node, 0, nullptr, false, parent.tables});
    }

    void separate()
    {
        if (m_afterBreak) return;
        if (m_elements < m_limits.maxElements) {
            m_out += "<br>";
            ++m_elements;
        } else {
            m_out += ' ';
        }
        m_afterBreak = true;
    }

    bool roomFor(int depth) const
    {
        return m_depth + depth <= m_limits.maxDepth && m_elements < m_limits.maxElements;
    }

    void open(const char* name, const GumboElement& e, Kind kind, const GumboNode* node,
              std::vector<Frame>& stack, bool inTable, int tables)
    {
        m_out += '<';
        m_out += name;
        attributes(e, kind);
        m_out += '>';
        ++m_elements;
        m_afterBreak = false;
        if (kind == Kind::Void) return;
        ++m_depth;
        stack.push_back({node, 0, name, inTable, tables});
    }

    void enter(const GumboNode* node, const Frame& parent, std::vector<Frame>& stack)
    {
        const GumboElement& e = node->v.element;
        if (e.tag_namespace != GUMBO_NAMESPACE_HTML)
            return; // pictures and formulas in markup of their own
        Kind kind = kindOf(e.tag);
        // Between a table's rows and cells only rows and cells are written (the parser leaves
        // an empty form there, for one).
        if (parent.inTable && kind != Kind::TablePart && kind != Kind::Cell && kind != Kind::Drop)
            kind = Kind::Unwrap;
        switch (kind) {
        case Kind::Drop:
            return;
        case Kind::Unwrap:
            stack.push_back({node, 0, nullptr, parent.inTable, parent.tables});
            return;
        case Kind::Void:
            if (e.tag == GUMBO_TAG_BR) {
                m_out += "<br>";
                m_afterBreak = true;
            } else if (m_elements < m_limits.maxElements) {
                const char* name = e.tag == GUMBO_TAG_HR ? "hr" : "img";
                open(name, e, kind, node, stack, false, parent.tables);
            }
            return;
        case Kind::Inline:
        case Kind::Block:
            if (!roomFor(1)) return flatten(node, kind, parent, stack);
            return open(gumbo_normalized_tagname(e.tag), e, kind, node, stack, false,
                        parent.tables);
        case Kind::AsDiv:
        case Kind::AsPre:
        case Kind::AsList: {
            if (!roomFor(1)) return flatten(node, kind, parent, stack);
            const char* name = kind == Kind::AsDiv ? "div" : kind == Kind::AsPre ? "pre" : "ul";
            return open(name, e, kind, node, stack, false, parent.tables);
        }
        case Kind::Table: {
            // A table needs room for itself, a row group, a row and a cell.
            const qsizetype cost = m_tableSizes.value(node, 1) << parent.tables;
            if (parent.tables >= m_limits.maxTableDepth || !roomFor(4) ||
                cost > m_limits.maxTableCost || cost > m_limits.maxTotalTableCost - m_tableCost)
                return flatten(node, kind, parent, stack);
            m_tableCost += cost;
            return open("table", e, kind, node, stack, true, parent.tables + 1);
        }
        case Kind::TablePart:
            if (!parent.inTable) return flatten(node, kind, parent, stack);
            // Rows and row groups hold cells; a caption holds content.
            return open(gumbo_normalized_tagname(e.tag), e, kind, node, stack,
                        e.tag != GUMBO_TAG_CAPTION, parent.tables);
        case Kind::Cell:
            if (!parent.inTable) return flatten(node, kind, parent, stack);
            return open(gumbo_normalized_tagname(e.tag), e, kind, node, stack, false,
                        parent.tables);
        }
    }

    void attr(const char* name, const QByteArray& value)
    {
        if (value.isEmpty()) return;
        m_out += ' ';
        m_out += name;
        m_out += "=\"";
        escapeInto(m_out, value.constData(), true);
        m_out += '"';
    }

    void attributes(const GumboElement& e, Kind kind)
    {
        auto align = [&] {
            attr("align", oneOf(attribute(e, "align"), {"left", "right", "center", "justify"}));
        };
        switch (e.tag) {
        case GUMBO_TAG_A:
            attr("href", address(attribute(e, "href"), {"http", "https", "mailto"}));
            attr("name", plain(attribute(e, "name"), 256));
            return;
        case GUMBO_TAG_IMG:
        case GUMBO_TAG_IMAGE:
            attr("src", address(attribute(e, "src"), {"http", "https"}));
            attr("alt", plain(attribute(e, "alt"), 256));
            attr("width", number(attribute(e, "width"), 0, 2000));
            attr("height", number(attribute(e, "height"), 0, 2000));
            return;
        case GUMBO_TAG_FONT:
            attr("color", colour(attribute(e, "color")));
            attr("size", oneOf(attribute(e, "size"), {"1", "2", "3", "4", "5", "6", "7", "+1", "+2",
                                                      "+3", "+4", "-1", "-2", "-3"}));
            return;
        case GUMBO_TAG_OL:
            attr("type", oneOf(attribute(e, "type"), {"1", "a", "i"}));
            attr("start", number(attribute(e, "start"), 0, 100000));
            return;
        case GUMBO_TAG_UL:
            attr("type", oneOf(attribute(e, "type"), {"disc", "circle", "square"}));
            return;
        case GUMBO_TAG_TABLE:
            attr("border", number(attribute(e, "border"), 0, 20));
            attr("cellpadding", number(attribute(e, "cellpadding"), 0, 50));
            attr("cellspacing", number(attribute(e, "cellspacing"), 0, 50));
            attr("width", length(attribute(e, "width"), 4000));
            attr("bgcolor", colour(attribute(e, "bgcolor")));
            attr("align", oneOf(attribute(e, "align"), {"left", "right", "center"}));
            return;
        case GUMBO_TAG_TR:
            attr("bgcolor", colour(attribute(e, "bgcolor")));
            align();
            attr("valign", oneOf(attribute(e, "valign"), {"top", "middle", "bottom"}));
            return;
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
            attr("bgcolor", colour(attribute(e, "bgcolor")));
            align();
            attr("valign", oneOf(attribute(e, "valign"), {"top", "middle", "bottom"}));
            attr("width", length(attribute(e, "width"), 4000));
            attr("colspan", number(attribute(e, "colspan"), 1, 50));
            attr("rowspan", number(attribute(e, "rowspan"), 1, 50));
            if (gumbo_get_attribute(&e.attributes, "nowrap")) m_out += " nowrap";
            return;
        case GUMBO_TAG_P:
        case GUMBO_TAG_DIV:
        case GUMBO_TAG_H1:
        case GUMBO_TAG_H2:
        case GUMBO_TAG_H3:
        case GUMBO_TAG_H4:
        case GUMBO_TAG_H5:
        case GUMBO_TAG_H6:
        case GUMBO_TAG_CAPTION:
            align();
            return;
        default:
            (void)kind;
            return;
        }
    }

    const SafeHtmlLimits& m_limits;
    const QHash<const GumboNode*, qsizetype> m_tableSizes;
    QByteArray m_out;
    int m_depth = 0;
    qsizetype m_elements = 0;
    qsizetype m_tableCost = 0;
    bool m_afterBreak = true;
};

} // namespace

SafeHtml sanitize(const QString& page, const SafeHtmlLimits& limits)
{
    QByteArray utf8 = page.toUtf8();
    if (utf8.size() > limits.maxInputBytes)
        return {{},
                QStringLiteral("This page is too large to show here (over %1 KiB).")
                    .arg(limits.maxInputBytes / 1024)};

    utf8 = unknownTagsAsComments(utf8);
    ParserBudget budget(size_t(limits.parserBaseBytes) +
                            size_t(limits.parserBytesPerInputByte) * size_t(utf8.size()),
                        limits.parserMilliseconds);
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &ParserBudget::allocate;
    options.deallocator = &ParserBudget::release;
    options.userdata = &budget;
    options.max_errors = 0; // parse errors are of no use here
    const GumboOutput* output =
        parseWithin(budget, &options, utf8.constData(), size_t(utf8.size()));
    if (!output) return {{}, QStringLiteral("This page is too complex to show here.")};
    // The tree is freed with the budget's blocks.
    return {QString::fromUtf8(Writer(limits, output->document).write(output->document)), {}};
}

} // namespace html
