/*
 * Keeps images scaled on entry to one fixed size, so that callers fetch or draw them by index
 * alone.
 */
#include "controls/image_list.h"

#include "controls/canvas.h"

namespace wdx::controls {

ImageList::ImageList(int width, int height, QObject* parent)
    : QObject(parent)
    , m_width(width)
    , m_height(height) {}

int ImageList::add(const QImage& image) {
    if (image.width() == m_width && image.height() == m_height)
        m_images.push_back(image);
    else
        m_images.push_back(stretchImage(image, m_width, m_height));
    return count() - 1;
}

const QImage& ImageList::image(int index) const {
    // Static, so the reference returned for an index outside the list, such as -1, stays valid.
    static const QImage none;
    return index >= 0 && index < count() ? m_images[static_cast<std::size_t>(index)] : none;
}

void ImageList::draw(const Canvas& canvas, int x, int y, int index) const {
    canvas.draw(x, y, image(index));
}

} // namespace wdx::controls
