/*
 * Holds images brought to one common size when they are added, so drawing by index needs no
 * scaling.
 */
#include "controls/ImageList.h"

#include "controls/Canvas.h"

namespace wdx {

TImageList::TImageList(int width, int height, QObject* parent)
    : QObject(parent)
    , m_width(width)
    , m_height(height) {}

int TImageList::Add(const QImage& image) {
    if (image.width() == m_width && image.height() == m_height)
        m_images.push_back(image);
    else
        m_images.push_back(StretchImage(image, m_width, m_height));
    return Count() - 1;
}

const QImage& TImageList::Image(int index) const {
    // A shared null image gives bad indexes a valid reference to return; TCanvas::Draw skips null
    // images, so Draw needs no check.
    static const QImage none;
    return index >= 0 && index < Count() ? m_images[static_cast<std::size_t>(index)] : none;
}

void TImageList::Draw(const TCanvas& canvas, int x, int y, int index) const {
    canvas.Draw(x, y, Image(index));
}

} // namespace wdx
