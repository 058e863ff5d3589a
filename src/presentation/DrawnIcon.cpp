/*
 * Wraps a drawing function in a QIcon engine that draws on demand and remembers the results. A
 * request from paint or from QIcon ends in pixmap, which looks in the cache and calls the renderer
 * only for a new size. Disabled pictures are derived from the normal ones.
 */
#include "DrawnIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <map>
#include <memory>
#include <utility>

namespace {

class TDrawnIconEngine : public QIconEngine {
public:
    // The renderer is shared among clones, while each clone takes its own copy of the cache.
    TDrawnIconEngine(TPictureRenderer render, QList<QSize> sizes)
        : FRender(std::make_shared<const TPictureRenderer>(std::move(render))),
          FSizes(std::move(sizes)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int pixels = std::min(size.width(), size.height());
        if (pixels <= 0)
            return {};
        // Only Disabled has a picture of its own; the other modes and both states share the normal
        // one.
        const auto key = std::make_pair(pixels, mode == QIcon::Disabled);
        if (const auto found = FCache.find(key); found != FCache.end())
            return found->second;
        // The inner call asks for Normal, so it goes one level deep and leaves the normal picture
        // cached too.
        QPixmap picture =
            key.second ? Disabled(pixmap(size, QIcon::Normal, QIcon::Off)) : (*FRender)(pixels);
        FCache.emplace(key, picture);
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // A 16 by 16 rect at a ratio of 1.5 asks for 24 pixels.
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * scale, mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return FSizes; }
    QString key() const override { return QStringLiteral("TDrawnIconEngine"); }
    QIconEngine* clone() const override { return new TDrawnIconEngine(*this); }

private:
    // The style's own greying, as for any other disabled icon.
    static QPixmap Disabled(const QPixmap& normal) {
        // Without a QApplication there is no widget style to grey the picture.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return normal;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &option);
    }

    std::shared_ptr<const TPictureRenderer> FRender;
    QList<QSize> FSizes;
    std::map<std::pair<int, bool>, QPixmap> FCache;
};

} // namespace

QIcon DrawnIcon(TPictureRenderer render, QList<QSize> sizes) {
    return QIcon(new TDrawnIconEngine(std::move(render), std::move(sizes)));
}
