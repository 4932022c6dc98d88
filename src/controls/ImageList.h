#pragma once

#include <QImage>
#include <QObject>

#include <vector>

namespace wdx {

class TCanvas;

// A list of equally sized images that buttons refer to by index.
class TImageList : public QObject {
    Q_OBJECT
public:
    TImageList(int width, int height, QObject* parent = nullptr);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return static_cast<int>(m_images.size()); }
    // Adds a copy of the image (scaled to the list's size if it differs) and returns its index.
    int Add(const QImage& image);
    const QImage& Image(int index) const;

    // Draws entry index with its top-left at (x, y) in its normal look,
    // monochrome images black on white; an index outside the list draws nothing.
    void Draw(const TCanvas& canvas, int x, int y, int index) const;

private:
    int m_width;
    int m_height;
    std::vector<QImage> m_images;
};

} // namespace wdx
