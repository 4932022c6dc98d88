#pragma once

#include <string>
#include <vector>

namespace wdx::store {

// A text with an integer, as the window's lists hold their items.
struct ListItem {
    std::string text;
    int value = 0;
};
using ItemList = std::vector<ListItem>;

} // namespace wdx::store
