#include "res/Artwork.h"

#include "res/ArtworkPainter.h"

#include <QPainter>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace art {
namespace {

// Pictures are asked for from the user-interface thread only, but tests and
// the slider of another module may render from helper code: a small lock
// keeps the cache and the list of unknown ids consistent anyway.
struct Store {
    std::mutex lock;
    std::unordered_map<long long, QPixmap> pixmaps;
    // Pictures asked for as images: every holder shares one copy.
    std::unordered_map<long long, QImage> images;
    std::vector<Unknown> unknown;
};

Store& TheStore()
{
    static Store store;
    return store;
}

void RememberUnknown(Store& store, int id, Res res)
{
    const Unknown key{id, res};
    if (std::find(store.unknown.begin(), store.unknown.end(), key) == store.unknown.end())
        store.unknown.push_back(key);
}

long long CacheKey(int id, Res res)
{
    return (static_cast<long long>(res) << 32) | static_cast<unsigned>(id);
}

// The cached picture of the key, drawn by `draw` the first time.
template <class Picture, class Draw>
Picture Cached(std::unordered_map<long long, Picture>& cache, long long key, Draw draw)
{
    Store& store = TheStore();
    {
        std::lock_guard guard(store.lock);
        if (auto it = cache.find(key); it != cache.end())
            return it->second;
    }
    Picture picture = draw();
    std::lock_guard guard(store.lock);
    return cache.emplace(key, std::move(picture)).first->second;
}

bool Before(const Entry& e, Res res, int id)
{
    return e.res != res ? e.res < res : e.id < id;
}

} // namespace

const Entry* Find(int id, Res res)
{
    const auto table = Table();
    const auto it = std::lower_bound(table.begin(), table.end(), id,
                                     [res](const Entry& e, int key) { return Before(e, res, key); });
    if (it == table.end() || it->id != id || it->res != res)
        return nullptr;
    return &*it;
}

bool Exists(int id, Res res)
{
    return Find(id, res) != nullptr;
}

QSize Size(int id, Res res)
{
    const Entry* e = Find(id, res);
    return e != nullptr ? QSize(e->width, e->height) : kPlaceholderSize;
}

QImage Image(int id, Res res)
{
    const Entry* e = Find(id, res);
    if (e == nullptr) {
        Store& store = TheStore();
        std::lock_guard guard(store.lock);
        RememberUnknown(store, id, res);
        return RenderPlaceholder(id);
    }
    return Cached(TheStore().images, CacheKey(id, res), [e] { return Render(*e); });
}

QPixmap Pixmap(int id, Res res)
{
    const Entry* e = Find(id, res);
    if (e == nullptr)
        return QPixmap::fromImage(Image(id, res));
    // Drawn straight into the pixmap's own copy: a picture asked for as a
    // pixmap is not kept as an image as well.
    return Cached(TheStore().pixmaps, CacheKey(id, res), [e] { return QPixmap::fromImage(Render(*e)); });
}

std::vector<Unknown> UnknownRequests()
{
    Store& store = TheStore();
    std::lock_guard guard(store.lock);
    return store.unknown;
}

void ClearUnknownRequests()
{
    Store& store = TheStore();
    std::lock_guard guard(store.lock);
    store.unknown.clear();
}

void ClearCache()
{
    Store& store = TheStore();
    std::lock_guard guard(store.lock);
    store.pixmaps.clear();
    store.images.clear();
}

QFont LatinFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont ChineseFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont NamePlateFont(Lang lang)
{
    // "RR-Tweeter" and four Chinese characters are the longest names.
    return lang == Lang::Chinese ? ChineseFont(12) : LatinFont(9);
}

int NamePlateTextWidth(int plateWidth)
{
    return plateWidth - 4;
}

} // namespace art
