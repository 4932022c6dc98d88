#pragma once

#include <QImage>
#include <QObject>

#include <vector>

namespace wdx::controls {

class Canvas;

// A list of equally sized images that buttons refer to by index.
class ImageList : public QObject {
    Q_OBJECT
public:
    ImageList(int width, int height, QObject* parent = nullptr);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int count() const { return static_cast<int>(m_images.size()); }
    // Adds a copy of the image (scaled to the list's size if it differs) and returns its index.
    int add(const QImage& image);
    const QImage& image(int index) const;

    // Draws entry index with its top-left at (x, y) in its normal look,
    // monochrome images black on white; an index outside the list draws nothing.
    void draw(const Canvas& canvas, int x, int y, int index) const;

private:
    int m_width;
    int m_height;
    std::vector<QImage> m_images;
};

} // namespace wdx::controls
