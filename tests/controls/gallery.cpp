// Renders the decorated controls in their main looks into PNG files so that a
// person can look at them. One function per family of controls writes its
// sheets; main lists the families.
//
//   wardex_gallery [output folder]      (default: <build>/gallery)

#include "controls/GraphLtr.h"
#include "controls/ImageList.h"
#include "controls/VControl_button.h"
#include "controls/VControl_panel.h"
#include "controls/VControl_shadow.h"
#include "controls/graphlib.h"
#include "controls/shadow_frame.h"
#include "controls/shadow_label.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

namespace wdx::gallery {

// A grid of labelled cells, each holding one picture enlarged by a whole
// factor without smoothing so that single pixels stay visible.
class Sheet {
public:
    Sheet(QString title, int columns, int zoom)
        : m_title(std::move(title))
        , m_columns(columns)
        , m_zoom(zoom) {}

    void Add(const QString& label, const QImage& picture) { m_cells.push_back({label, picture}); }

    QImage Render() const {
        int cellW = 0;
        int cellH = 0;
        for (const Cell& c : m_cells) {
            cellW = std::max({cellW, c.picture.width() * m_zoom, LabelWidth(c.label)});
            cellH = std::max(cellH, c.picture.height() * m_zoom);
        }
        cellW += 2 * padding;
        cellH += labelHeight + 2 * padding;
        const int rows = (static_cast<int>(m_cells.size()) + m_columns - 1) / m_columns;
        const int columns = std::min(m_columns, static_cast<int>(m_cells.size()));
        QImage sheet(std::max(1, columns) * cellW, titleHeight + std::max(1, rows) * cellH,
                     QImage::Format_RGB32);
        sheet.fill(QColor(236, 236, 236));
        QPainter p(&sheet);
        p.setFont(LabelFont());
        p.setPen(Qt::black);
        p.drawText(QRect(padding, 0, sheet.width(), titleHeight), Qt::AlignVCenter, m_title);
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            const int x =
                static_cast<int>(i % static_cast<std::size_t>(m_columns)) * cellW + padding;
            const int y = titleHeight +
                          static_cast<int>(i / static_cast<std::size_t>(m_columns)) * cellH +
                          padding;
            const Cell& c = m_cells[i];
            p.drawText(QRect(x, y, cellW, labelHeight), Qt::AlignLeft | Qt::AlignTop, c.label);
            const QImage big = c.picture.scaled(c.picture.size() * m_zoom, Qt::IgnoreAspectRatio,
                                                Qt::FastTransformation);
            p.drawImage(x, y + labelHeight, big);
        }
        return sheet;
    }

private:
    struct Cell {
        QString label;
        QImage picture;
    };
    static constexpr int padding = 6;
    static constexpr int labelHeight = 16;
    static constexpr int titleHeight = 24;

    static QFont LabelFont() {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        return f;
    }
    static int LabelWidth(const QString& label) {
        return QFontMetrics(LabelFont()).horizontalAdvance(label);
    }

    QString m_title;
    int m_columns;
    int m_zoom;
    std::vector<Cell> m_cells;
};

// Where the sheets are written.
class Gallery {
public:
    explicit Gallery(const QString& folder)
        : m_dir(folder) {
        QDir().mkpath(folder);
    }

    void Save(const QString& name, const Sheet& sheet) {
        const QString path = m_dir.filePath(name + QStringLiteral(".png"));
        if (!sheet.Render().save(path))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        else
            ++m_written;
    }
    int Written() const { return m_written; }
    QString Folder() const { return m_dir.absolutePath(); }

private:
    QDir m_dir;
    int m_written = 0;
};

// ---- helpers ----

constexpr TColor sheetGround = RGB(236, 236, 236);

// A w x h picture drawn by paint on a canvas over the sheet's ground.
QImage Picture(int w, int h, const std::function<void(TCanvas&)>& paint) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    QPainter painter(&image);
    TCanvas canvas(painter);
    paint(canvas);
    return image;
}

QImage RenderWidget(QWidget& w) {
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

const char* ImageName(TWallImageMode m) {
    static const char* const names[] = {"wi_External", "wi_HBlue",   "wi_HYellow",
                                        "wi_HSilver",  "wi_LBTN",    "wi_VBlue",
                                        "wi_RBTN",     "wi_VYellow", "wi_VSilver"};
    return names[m];
}

// A small picture of its own for the external-image wallpapers.
QImage ExternalImage() {
    QImage image(24, 14, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(60, 120, 200) : qRgb(250, 220, 90));
    return image;
}

// ---- graphlib ----

void BuiltinImages(Gallery& g) {
    Sheet sheet(QStringLiteral("Built-in images (16 x 21), x6"), 8, 6);
    for (int m = wi_HBlue; m <= wi_VSilver; ++m)
        sheet.Add(ImageName(static_cast<TWallImageMode>(m)),
                  BuiltinImage(static_cast<TWallImageMode>(m)));
    g.Save(QStringLiteral("graphlib_builtin_images"), sheet);
}

void Wallpapers(Gallery& g) {
    const std::pair<TWallpaperStyle, const char*> styles[] = {
        {wpNone, "wpNone"}, {wpCenter, "wpCenter"}, {wpStretch, "wpStretch"}, {wpTile, "wpTile"}};
    Sheet sheet(QStringLiteral("Wallpaper styles (fill colour clRed where the image leaves room)"),
                4, 1);
    for (int m = wi_External; m <= wi_VSilver; ++m)
        for (const auto& [style, styleName] : styles) {
            TVWallpaper w;
            if (m == wi_External)
                w.SetBitmap(ExternalImage());
            else
                w.SetBitmapMode(static_cast<TWallImageMode>(m));
            w.SetStyle(style);
            sheet.Add(
                QStringLiteral("%1 %2").arg(ImageName(static_cast<TWallImageMode>(m)), styleName),
                Picture(120, 48, [&](TCanvas& c) {
                    w.Draw(c, {0, 0, 120, 48}, clRed);
                }));
        }
    TVWallpaper none;
    sheet.Add(QStringLiteral("no image"), Picture(120, 48, [&](TCanvas& c) {
                  none.Draw(c, {0, 0, 120, 48}, clTeal);
              }));
    TVWallpaper big;
    big.SetBitmap(ExternalImage().scaled(200, 100));
    big.SetStyle(wpCenter);
    sheet.Add(QStringLiteral("wpCenter, larger image"), Picture(120, 48, [&](TCanvas& c) {
                  big.Draw(c, {0, 0, 120, 48}, clRed);
              }));
    g.Save(QStringLiteral("graphlib_wallpapers"), sheet);

    Sheet window(QStringLiteral("Window background 591 wide, wi_HYellow stretched"), 1, 1);
    TVWallpaper yellow;
    yellow.SetBitmapMode(wi_HYellow);
    window.Add(QStringLiteral("16 bands"), Picture(591, 60, [&](TCanvas& c) {
                   yellow.Draw(c, {0, 0, 591, 60}, clRed);
               }));
    g.Save(QStringLiteral("graphlib_window_background"), window);
}

void FrameStyles(Gallery& g) {
    const std::pair<TFrameMode, const char*> modes[] = {{fm_None, "fm_None"},
                                                        {fm_Raise, "fm_Raise"},
                                                        {fm_Lower, "fm_Lower"},
                                                        {fm_LowerBump, "fm_LowerBump"},
                                                        {fm_RaiseBump, "fm_RaiseBump"}};
    Sheet sheet(QStringLiteral("Face frames on clSilver (inner face in white), x4"), 5, 4);
    for (bool border : {false, true})
        for (int indent : {0, 1})
            for (const auto& [mode, name] : modes) {
                TFrameStyle style;
                style.SetBorder(border);
                style.SetMode(mode);
                style.SetIndent_H(indent);
                style.SetTransparent(false);
                sheet.Add(QStringLiteral("%1%2%3").arg(name, border ? " border" : "",
                                                       indent ? " indent 1" : ""),
                          Picture(19, 19, [&](TCanvas& c) {
                              c.SetBrushColor(clSilver);
                              TRect r{0, 0, 19, 19};
                              DrawFrameStyle(c, r, style);
                              c.FillRect(r, clWhite);
                          }));
            }
    g.Save(QStringLiteral("graphlib_frame_styles"), sheet);
}

void Text3D(Gallery& g) {
    Sheet sheet(QStringLiteral("3D text: modes and the nine placements, x2"), 3, 2);
    const std::pair<TFont3DMode, const char*> modes[] = {
        {fs_Flat, "fs_Flat"}, {fs_Raised, "fs_Raised"}, {fs_Lowered, "fs_Lowered"}};
    for (const auto& [mode, name] : modes) {
        TFont3DStyle style;
        style.SetBackColor(RGB(225, 225, 225));
        style.SetMode(mode);
        sheet.Add(name, Picture(100, 20, [&](TCanvas& c) {
                      c.SetFont(TFont{DefaultFontFace(), clBlack});
                      DrawText3D(c, style, QStringLiteral("Caption"), {0, 0, 100, 20});
                  }));
    }
    for (int a = al_Num7; a >= al_Num1; a -= 3)
        for (int k = 0; k < 3; ++k) {
            TFont3DStyle style;
            style.SetAlignment(static_cast<TVAlign>(a + k));
            sheet.Add(QStringLiteral("al_Num%1").arg(a + k), Picture(100, 30, [&](TCanvas& c) {
                          c.SetFont(TFont{DefaultFontFace(), clNavy});
                          DrawText3D(c, style, QStringLiteral("Text"), {0, 0, 100, 30});
                      }));
        }
    g.Save(QStringLiteral("graphlib_text3d"), sheet);
}

// ---- GraphLtr ----

void Glyphs(Gallery& g) {
    Sheet sheet(QStringLiteral("Built-in glyphs 0 to 29 (shadowed, offset 1), x4"), 10, 4);
    for (int n = 0; n < GlyphCount; ++n)
        sheet.Add(QString::number(n), Picture(18, 18, [&](TCanvas& c) {
                      c.FillRect({0, 0, 18, 18}, clSilver);
                      DrawGlyphShadowed(c, 0, 0, RGB(217, 217, 217), clBlack, n, 1);
                  }));
    g.Save(QStringLiteral("graphlib_glyphs"), sheet);
}

// ---- VControl: buttons ----

enum class Look { Normal, Detected, Pressed, Disabled };

const char* LookName(Look look) {
    switch (look) {
    case Look::Normal:
        return "normal";
    case Look::Detected:
        return "detected";
    case Look::Pressed:
        return "pressed";
    case Look::Disabled:
        return "disabled";
    }
    return "";
}

void Show(TVButton& b, Look look) {
    switch (look) {
    case Look::Normal:
        break;
    case Look::Detected: {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&b, &enter);
        break;
    }
    case Look::Pressed:
        b.SetPressed(true);
        break;
    case Look::Disabled:
        b.SetEnabled(false);
        break;
    }
}

// The tool button of the windows: bordered, raised, on the left button stripes.
void MakeToolButton(TVButton& b, int w, int h) {
    b.resize(w, h);
    b.FrameStyle().SetBorder(true);
    b.FrameStyle().SetMode(fm_Raise);
    b.FrameStyle().SetTransparent(true);
    b.Wallpaper().SetBitmapMode(wi_LBTN);
    b.Font3DStyle().SetMode(fs_Lowered);
    b.Font3DStyle().SetShadowDelta(1);
    b.Font3DStyle().SetAlignment(al_Num5);
    b.Font3DStyle().SetDetectColor(clBlue);
    b.SetDetectMouse(true);
    b.SetOnClick([](QObject*) {});
}

using ButtonSetup = std::function<void(TVButton&)>;

void ButtonRow(Sheet& sheet, QWidget& host, const QString& name, const ButtonSetup& setup) {
    for (Look look : {Look::Normal, Look::Detected, Look::Pressed, Look::Disabled}) {
        auto* b = new TVButton(&host); // owned by the host
        setup(*b);
        Show(*b, look);
        sheet.Add(QStringLiteral("%1, %2").arg(name, LookName(look)), RenderWidget(*b));
        delete b;
    }
}

void Buttons(Gallery& g) {
    QWidget host; // stands in for the window the buttons lie in
    SetControlColor(host, RGB(255, 255, 220));
    TImageList images(12, 12);
    for (const QColor& c :
         {QColor(200, 30, 30), QColor(30, 160, 30), QColor(120, 120, 120), QColor(30, 30, 200)}) {
        QImage image(12, 12, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 10, 10);
        images.Add(image);
    }

    Sheet looks(QStringLiteral("TVButton looks: normal, detected, pressed, disabled, x3"), 4, 3);
    ButtonRow(looks, host, QStringLiteral("default 81x17"), [](TVButton& b) {
        b.SetCaption(QStringLiteral("Button"));
        b.SetColor(clSilver);
        b.SetDetectMouse(true);
        b.SetOnClick([](QObject*) {});
    });
    ButtonRow(looks, host, QStringLiteral("tool 17x17 +"), [](TVButton& b) {
        MakeToolButton(b, 17, 17);
        b.SetCaption(QStringLiteral("+"));
    });
    ButtonRow(looks, host, QStringLiteral("tool 33x17 >>"), [](TVButton& b) {
        MakeToolButton(b, 33, 17);
        b.SetCaption(QStringLiteral(">>"));
        b.Font3DStyle().SetDetectColor(clRed);
    });
    ButtonRow(looks, host, QStringLiteral("tool 53x17 about"), [](TVButton& b) {
        MakeToolButton(b, 53, 17);
        b.SetCaption(QStringLiteral("about"));
    });
    ButtonRow(looks, host, QStringLiteral("tool 19x19 indent 1, glyph 3"), [](TVButton& b) {
        MakeToolButton(b, 19, 19);
        b.FrameStyle().SetIndent_H(1);
        b.SetImageNo(3);
    });
    ButtonRow(looks, host, QStringLiteral("glyph 20, wi_RBTN"), [](TVButton& b) {
        MakeToolButton(b, 21, 21);
        b.Wallpaper().SetBitmapMode(wi_RBTN);
        b.SetImageNo(20);
    });
    ButtonRow(looks, host, QStringLiteral("shortcut caption"), [](TVButton& b) {
        b.resize(120, 19);
        b.SetColor(clTeal);
        b.SetCaption(QStringLiteral("Save"));
        b.SetShortCut(16449);
        b.SetDetectMouse(true);
        b.SetOnClick([](QObject*) {});
    });
    ButtonRow(looks, host, QStringLiteral("image list"), [&images](TVButton& b) {
        b.resize(81, 19);
        b.SetColor(clSilver);
        b.FrameStyle().SetMode(fm_Raise);
        b.SetCaption(QStringLiteral("Images"));
        b.Images().SetImageList(&images);
        b.Images().SetAlign(al_Num4);
        b.Images().SetIndexActive(3);
        b.Images().SetIndexInActive(1);
        b.Images().SetIndexPressed(0);
        b.Images().SetIndexDisable(2);
        b.SetDetectMouse(true);
        b.SetOnClick([](QObject*) {});
    });
    ButtonRow(looks, host, QStringLiteral("parent's colour"), [](TVButton& b) {
        b.SetCaption(QStringLiteral("follows"));
        b.SetDetectMouse(true);
        b.SetOnClick([](QObject*) {});
    });
    g.Save(QStringLiteral("vcontrol_buttons"), looks);

    Sheet plates(QStringLiteral("Caption plates (no click handler), x3"), 3, 3);
    const auto plate = [&](const QString& name, const ButtonSetup& setup) {
        auto* b = new TVButton(&host);
        setup(*b);
        plates.Add(name, RenderWidget(*b));
        delete b;
    };
    plate(QStringLiteral("fs_Flat al_Num4 on RGB(225,225,225)"), [](TVButton& b) {
        b.resize(90, 17);
        b.SetColor(RGB(225, 225, 225));
        b.Font3DStyle().SetMode(fs_Flat);
        b.Font3DStyle().SetAlignment(al_Num4);
        b.SetCaption(QStringLiteral("User name"));
    });
    plate(QStringLiteral("fs_Lowered al_Num5, fm_Lower"), [](TVButton& b) {
        b.resize(90, 17);
        b.SetColor(RGB(225, 225, 225));
        b.FrameStyle().SetMode(fm_Lower);
        b.Font3DStyle().SetAlignment(al_Num5);
        b.SetCaption(QStringLiteral("Group"));
    });
    plate(QStringLiteral("status plate, red"), [](TVButton& b) {
        b.resize(140, 17);
        b.SetColor(clRed);
        b.Font3DStyle().SetMode(fs_Flat);
        b.Font3DStyle().SetAlignment(al_Num4);
        b.SetFont(TFont{DefaultFontFace(), clWhite});
        b.SetCaption(QStringLiteral("not connected"));
    });
    g.Save(QStringLiteral("vcontrol_caption_plates"), plates);
}

// ---- VControl: panels and shadows; shadow: frames and labels ----

// A plain panel of one colour that holds the controls of a picture.
TVPanel* Ground(QWidget* parent, TColor color, int w, int h) {
    auto* panel = new TVPanel(parent);
    panel->BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
    panel->SetColor(color);
    panel->resize(w, h);
    return panel;
}

const char* BorderName(TPanelBorderStyle s) {
    static const char* const names[] = {"bsNone", "bsLowered", "bsRaised", "bsRound", "bsFlat"};
    return names[static_cast<int>(s)];
}

const char* BevelName(TPanelBevelStyle s) {
    static const char* const names[] = {"bvNone",       "bvLowered",     "bvRaised",
                                        "bvGroove",     "bvBump",        "bvFlatHiLight",
                                        "bvFlatShadow", "bvFlatDkShadow"};
    return names[static_cast<int>(s)];
}

void Panels(Gallery& g) {
    using S = TPanelSide;
    const std::pair<TPanelSides, const char*> sideSets[] = {
        {TPanelSides::All(), "all sides"},
        {TPanelSides{S::psLeft, S::psRight, S::psBottom}, "left, right, bottom"},
        {TPanelSides{S::psRight, S::psTop, S::psBottom}, "right, top, bottom"}};

    Sheet borders(QStringLiteral("TVPanel borders (bevels bvNone, face RGB(225,225,225)), x3"), 3,
                  3);
    for (int b = 0; b <= static_cast<int>(TPanelBorderStyle::bsFlat); ++b)
        for (const auto& [sides, sideName] : sideSets) {
            TVPanel panel;
            panel.resize(48, 32);
            panel.SetColor(RGB(225, 225, 225));
            panel.BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
            panel.Border().SetStyle(static_cast<TPanelBorderStyle>(b));
            panel.Border().SetSides(sides);
            borders.Add(QStringLiteral("%1, %2").arg(BorderName(static_cast<TPanelBorderStyle>(b)),
                                                     sideName),
                        RenderWidget(panel));
        }
    g.Save(QStringLiteral("vcontrol_panel_borders"), borders);

    Sheet bevels(
        QStringLiteral("TVPanel outer bevels, depth 1 and 2 (depth 2 with spaces 1 and 1), x3"), 4,
        3);
    for (int v = 0; v <= static_cast<int>(TPanelBevelStyle::bvFlatDkShadow); ++v)
        for (int depth : {1, 2}) {
            TVPanel panel;
            panel.resize(48, 32);
            panel.SetColor(RGB(225, 225, 225));
            panel.BevelOuter().SetStyle(static_cast<TPanelBevelStyle>(v));
            panel.BevelOuter().SetDepth(depth);
            panel.BevelOuter().SetSpaceOuter(depth - 1);
            panel.BevelOuter().SetSpaceInner(depth - 1);
            bevels.Add(QStringLiteral("%1, depth %2")
                           .arg(BevelName(static_cast<TPanelBevelStyle>(v)))
                           .arg(depth),
                       RenderWidget(panel));
        }
    g.Save(QStringLiteral("vcontrol_panel_bevels"), bevels);

    Sheet mixed(QStringLiteral("TVPanel combinations and wallpapers, x2"), 3, 2);
    const auto add = [&](const QString& name, const std::function<void(TVPanel&)>& setup) {
        TVPanel panel;
        panel.resize(80, 48);
        panel.SetColor(RGB(225, 225, 225));
        setup(panel);
        mixed.Add(name, RenderWidget(panel));
    };
    add(QStringLiteral("bsRaised + bvLowered inner"), [](TVPanel& p) {
        p.Border().SetStyle(TPanelBorderStyle::bsRaised);
        p.BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
        p.BevelInner().SetStyle(TPanelBevelStyle::bvLowered);
    });
    add(QStringLiteral("bsFlat + bvRaised depth 2, space 1"), [](TVPanel& p) {
        p.Border().SetStyle(TPanelBorderStyle::bsFlat);
        p.BevelOuter().SetDepth(2);
        p.BevelOuter().SetSpaceOuter(1);
    });
    add(QStringLiteral("window background: wi_HYellow stretched"), [](TVPanel& p) {
        p.BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
        p.Wallpaper().SetBitmapMode(wi_HYellow);
    });
    add(QStringLiteral("wi_HBlue stretched in bsFlat"), [](TVPanel& p) {
        p.BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
        p.Border().SetStyle(TPanelBorderStyle::bsFlat);
        p.Wallpaper().SetBitmapMode(wi_HBlue);
    });
    add(QStringLiteral("external image tiled"), [](TVPanel& p) {
        p.BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
        p.Border().SetStyle(TPanelBorderStyle::bsFlat);
        p.Wallpaper().SetBitmap(ExternalImage());
    });
    add(QStringLiteral("aligned children in the inner rectangle"), [](TVPanel& p) {
        p.Border().SetStyle(TPanelBorderStyle::bsFlat);
        p.BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
        p.show(); // lays the children out as they are aligned
        auto* top = new TVPanel(&p);
        top->resize(10, 12);
        top->SetColor(clAqua);
        top->SetAlign(TAlign::alTop);
        auto* left = new TVPanel(&p);
        left->resize(16, 10);
        left->SetColor(clYellow);
        left->SetAlign(TAlign::alLeft);
        auto* client = new TVPanel(&p);
        client->SetColor(clWhite);
        client->SetAlign(TAlign::alClient);
    });
    g.Save(QStringLiteral("vcontrol_panel_combinations"), mixed);
}

void Shadows(Gallery& g) {
    Sheet sheet(QStringLiteral("TVShadow beside a flat-bordered panel, x3"), 3, 3);
    const auto add = [&](const QString& name, TColor ground, int borderSize, int delta) {
        QWidget host;
        TVPanel* plate = Ground(&host, ground, 70, 50);
        auto* shadow = new TVShadow(plate);
        shadow->SetBorderSize(borderSize);
        auto* panel = new TVPanel(plate);
        panel->BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
        panel->Border().SetStyle(TPanelBorderStyle::bsFlat);
        panel->SetColor(RGB(225, 225, 225));
        panel->setGeometry(8, 8, 48, 28);
        shadow->SetDeltaShadow(delta);
        shadow->SetParentControl(panel);
        sheet.Add(name, RenderWidget(*plate));
    };
    add(QStringLiteral("on clYellow, 6 rings, offset 6"), clYellow, 6, 6);
    add(QStringLiteral("on wi_HYellow's window colour"), RGB(255, 255, 220), 6, 6);
    add(QStringLiteral("on clTeal"), clTeal, 6, 6);
    add(QStringLiteral("3 rings, offset 6"), clYellow, 3, 6);
    add(QStringLiteral("1 ring, offset 3"), clYellow, 1, 3);
    add(QStringLiteral("6 rings, offset 10"), clYellow, 6, 10);

    QWidget host;
    TVPanel* plate = Ground(&host, clYellow, 70, 50);
    auto* shadow = new TVShadow(plate);
    shadow->setGeometry(8, 8, 54, 34);
    sheet.Add(QStringLiteral("without a control: the whole shadow"), RenderWidget(*plate));
    g.Save(QStringLiteral("vcontrol_shadows"), sheet);
}

void Frames(Gallery& g) {
    Sheet sheet(QStringLiteral("TVFrame around a drop-down list (cuts 2, 3, 3, 3), x3"), 2, 3);
    for (TBorderStyle style : {TBorderStyle::bsSingle, TBorderStyle::bsNone}) {
        for (bool cut : {true, false}) {
            QWidget host;
            TVPanel* plate = Ground(&host, RGB(225, 225, 225), 120, 31);
            auto* frame = new TVFrame(plate);
            frame->setGeometry(8, 8, 104, 15);
            auto* list = new QComboBox(frame);
            list->addItem(QStringLiteral("<manual path>"));
            list->setFixedHeight(21);
            if (cut) {
                frame->SetCutLeft(2);
                frame->SetCutRight(3);
                frame->SetCutTop(3);
                frame->SetCutBottom(3);
            } else {
                frame->FitChild();
            }
            frame->SetBorderStyle(style);
            host.show();
            sheet.Add(QStringLiteral("%1, %2").arg(
                          style == TBorderStyle::bsSingle ? "bsSingle" : "bsNone",
                          cut ? "cut" : "no cuts (frame takes the list's height)"),
                      RenderWidget(*plate));
        }
    }
    g.Save(QStringLiteral("shadow_frames"), sheet);
}

void Labels(Gallery& g) {
    Sheet sheet(QStringLiteral("TVLabel looks: normal, detected, pressed, disabled, x3"), 4, 3);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    QPainter(&picture).fillRect(4, 4, 8, 8, QColor(255, 255, 255));

    const auto row = [&](const QString& name, const std::function<void(TVLabel&)>& setup) {
        for (Look look : {Look::Normal, Look::Detected, Look::Pressed, Look::Disabled}) {
            QWidget host;
            TVPanel* plate = Ground(&host, clWhite, 100, 19);
            auto* label = new TVLabel(plate);
            TFont font = label->Font();
            font.Color = clRed;
            font.Face.setBold(true);
            label->SetFont(font);
            label->SetDetectMouse(true);
            label->SetCanClick(true);
            setup(*label);
            plate->resize(label->size());
            if (look == Look::Disabled)
                label->SetEnabled(false);
            if (look == Look::Detected || look == Look::Pressed) {
                QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
                QCoreApplication::sendEvent(label, &enter);
            }
            if (look == Look::Pressed) {
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(label, &press);
            }
            sheet.Add(QStringLiteral("%1, %2").arg(name, LookName(look)), RenderWidget(*plate));
        }
    };
    row(QStringLiteral("centred"), [](TVLabel& l) { l.SetCaption(QStringLiteral("Database")); });
    row(QStringLiteral("left"), [](TVLabel& l) {
        l.SetCaption(QStringLiteral("Privileges"));
        l.SetAlignment(taLeftJustify);
    });
    row(QStringLiteral("right"), [](TVLabel& l) {
        l.SetCaption(QStringLiteral("Users"));
        l.SetAlignment(taRightJustify);
    });
    row(QStringLiteral("picture, left"), [&](TVLabel& l) {
        l.SetCaption(QStringLiteral("Objects"));
        l.SetAlignment(taLeftJustify);
        l.SetImage(picture);
    });
    row(QStringLiteral("picture, centred"), [&](TVLabel& l) {
        l.SetCaption(QStringLiteral("Objects"));
        l.SetImage(picture);
    });
    row(QStringLiteral("aqua on black, auto size"), [](TVLabel& l) {
        TFont font = l.Font();
        font.Color = clAqua;
        l.SetFont(font);
        l.SetAutoSize(true);
        l.SetCaption(QStringLiteral("user name"));
    });
    row(QStringLiteral("no caption: its name"),
        [](TVLabel& l) { l.SetName(QStringLiteral("VLabel1")); });
    g.Save(QStringLiteral("shadow_labels"), sheet);
}

// A strip of the main window put together: background wallpaper, group
// panels with shadows, a title label and a framed drop-down list.
void Composition(Gallery& g) {
    Sheet sheet(QStringLiteral("Panels, shadows, labels and a frame together, x2"), 1, 2);
    QWidget window;
    window.resize(300, 90);
    SetControlColor(window, clYellow);
    auto* background = new TVPanel(&window);
    background->BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
    background->Wallpaper().SetBitmapMode(wi_HYellow);
    background->SetAlign(TAlign::alClient);
    background->resize(window.size());

    const auto group = [&](QRect place, TPanelSides sides, TColor color) {
        auto* shadow = new TVShadow(background);
        auto* panel = new TVPanel(background);
        panel->BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
        panel->Border().SetStyle(TPanelBorderStyle::bsFlat);
        panel->Border().SetSides(sides);
        panel->SetColor(color);
        panel->setGeometry(place);
        shadow->SetParentControl(panel);
        return panel;
    };
    TVPanel* status = group(QRect(8, 8, 193, 21), TPanelSides::All(), RGB(225, 225, 225));
    auto* title = new TVLabel(status);
    title->setGeometry(0, 0, 81, 21);
    TFont font = title->Font();
    font.Color = clRed;
    font.Face.setBold(true);
    title->SetFont(font);
    title->SetCaption(QStringLiteral("Database"));

    using S = TPanelSide;
    TVPanel* path = group(QRect(9, 40, 280, 29), TPanelSides::All(), RGB(225, 225, 225));
    auto* frame = new TVFrame(path);
    frame->setGeometry(36, 9, 152, 15);
    auto* list = new QComboBox(frame);
    list->addItem(QStringLiteral("<manual path>"));
    list->setFixedHeight(21);
    frame->SetCutLeft(2);
    frame->SetCutRight(3);
    frame->SetCutTop(3);
    frame->SetCutBottom(3);
    frame->SetBorderStyle(TBorderStyle::bsSingle);
    group(QRect(9, 68, 60, 13), TPanelSides{S::psLeft, S::psRight, S::psBottom}, clWhite);
    window.show();
    sheet.Add(QStringLiteral("main window strip"), RenderWidget(window));
    g.Save(QStringLiteral("vcontrol_composition"), sheet);
}

} // namespace wdx::gallery

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace wdx::gallery;
    Gallery gallery(argc > 1 ? QString::fromLocal8Bit(argv[1])
                             : QStringLiteral(WARDEX_GALLERY_DIR));

    // graphlib and GraphLtr
    BuiltinImages(gallery);
    Wallpapers(gallery);
    FrameStyles(gallery);
    Text3D(gallery);
    Glyphs(gallery);
    // VControl
    Buttons(gallery);
    Panels(gallery);
    Shadows(gallery);
    Composition(gallery);
    // shadow
    Frames(gallery);
    Labels(gallery);

    std::printf("%d sheets written to %s\n", gallery.Written(), qPrintable(gallery.Folder()));
    return 0;
}
