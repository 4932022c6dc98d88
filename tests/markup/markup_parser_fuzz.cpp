// libFuzzer entry for the markup parser: the first line of the input is the
// answer of the variable handler, the other lines are the text.
#include "markup/markup_parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wdx::markup;
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList lines = input.split(u'\n');
    const QString answer = lines.takeFirst();

    HtmlMarkup markup;
    if (!answer.isEmpty())
        markup.setOnGetVariable([&answer](const QString&, QString& value) { value = answer; });
    markup.setText(lines);
    HtmlLook look;
    look.refColor = 1;
    markup.buildItems(look);

    const HtmlCache& cache = markup.cache();
    if (cache.count() < 1 || cache[0].kind != HtmlItemKind::Break)
        std::abort();
    for (const HtmlItem& item : cache) {
        if (item.kind != HtmlItemKind::Text && item.kind != HtmlItemKind::Break)
            std::abort();
        if (item.kind == HtmlItemKind::Text && (item.text.isEmpty() || item.text.contains(u'#')))
            std::abort();
    }
    return 0;
}
