// libFuzzer entry for the markup parser: the first line of the input is the
// answer of the variable handler, the other lines are the text.
#include "markup/HTMLPnl_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wdx;
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList lines = input.split(u'\n');
    const QString answer = lines.takeFirst();

    THTMLMarkup markup;
    if (!answer.isEmpty())
        markup.SetOnGetVariable([&answer](const QString&, QString& value) { value = answer; });
    markup.SetText(lines);
    THTMLLook look;
    look.RefColor = 1;
    markup.BuildItems(look);

    const THTMLCash& cash = markup.Cash();
    if (cash.Count() < 1 || cash[0].Kind != ik_Break)
        std::abort();
    for (const THTMLItem& item : cash) {
        if (item.Kind != ik_Text && item.Kind != ik_Break)
            std::abort();
        if (item.Kind == ik_Text && (item.Text.isEmpty() || item.Text.contains(u'#')))
            std::abort();
    }
    return 0;
}
