#pragma once

// What a report's pages show, for the check of a benchmark that times pages: the codes of the
// rows they print, page by page, in order (the texts of the first column under its caption that
// are digits alone, as the codes of the benchmarks' items are; headings and sums are not).
#include "SameWork.h"
#include "platform/report/Document.h"

#include <algorithm>
#include <cmath>

namespace bench {

// Adds the codes the first `pages` pages print (every page when -1), one row each.
inline void addShownCodes(Digest& digest, const report::Document& document, const QString& caption, int pages = -1) {
    const int last = pages < 0 ? document.pageCount() : std::min(pages, document.pageCount());
    for (int index = 0; index < last; ++index) {
        const report::Page page = document.page(index);
        const auto captionText = std::find_if(page.texts.begin(), page.texts.end(),
                                              [&](const report::PageText& text) { return text.text == caption; });
        if (captionText == page.texts.end())
            continue;
        for (const report::PageText& text : page.texts) {
            const bool digits = !text.text.isEmpty() && std::all_of(text.text.begin(), text.text.end(),
                                                                    [](QChar c) { return c.isDigit(); });
            if (digits && std::abs(text.rect.left() - captionText->rect.left()) < 0.01)
                digest.addRow({text.text});
        }
    }
}

}  // namespace bench
