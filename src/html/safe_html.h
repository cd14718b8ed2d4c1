#pragma once
// Downloaded pages come from servers we do not control. Before a page reaches an HTML view it
// is parsed by a real HTML5 parser and written out again as a small, safe subset: text,
// headings, paragraphs, lists, tables, links to web and mail addresses and inline pictures,
// with presentational attributes only where their values are plain and bounded. Scripts,
// styles, forms, frames, objects and event handlers never get through, nesting is capped
// (deeper elements are flattened, their text kept), and the parser itself works under a
// memory and time budget, so no page can exhaust the stack, the memory or the interface.

#include <QString>

namespace html
{

struct SafeHtmlLimits {
    // Pages longer than this (UTF-8 bytes), twice the longest pages of the time, are refused
    // before parsing: the view's own work grows with the page.
    qsizetype maxInputBytes = 2 * 1024 * 1024;
    // Elements nested deeper than this are flattened into their parent.
    int maxDepth = 32;
    // Tables nested deeper than this are flattened. So is a table whose layout would cost too
    // much: its nodes, doubled for every table around it, over `maxTableCost`, or over what is
    // left of `maxTotalTableCost` for the whole page.
    int maxTableDepth = 3;
    qsizetype maxTableCost = 20000;
    qsizetype maxTotalTableCost = 60000;
    // Elements written in all; past this, only text and line breaks.
    qsizetype maxElements = 200000;
    // The parser's working memory: this many bytes per input byte, plus a fixed allowance.
    qsizetype parserBytesPerInputByte = 32;
    qsizetype parserBaseBytes = 8 * 1024 * 1024;
    // The parser's CPU time, in milliseconds of this thread.
    int parserMilliseconds = 500;
};

struct SafeHtml {
    // The page written out again; empty when it was refused.
    QString html;
    // Why the page was refused, as the user reads it; empty when `html` holds the page.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The page (text already decoded) as a safe document, or the reason it cannot be shown.
SafeHtml sanitize(const QString& page, const SafeHtmlLimits& limits = {});

} // namespace html
