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
    std::unordered_map<int, QPixmap> pixmaps;
    std::vector<int> unknown;
};

Store& TheStore()
{
    static Store store;
    return store;
}

void RememberUnknown(Store& store, int id)
{
    if (std::find(store.unknown.begin(), store.unknown.end(), id) == store.unknown.end())
        store.unknown.push_back(id);
}

} // namespace

const Entry* Find(int id)
{
    const auto table = Table();
    const auto it = std::lower_bound(table.begin(), table.end(), id,
                                     [](const Entry& e, int key) { return e.id < key; });
    if (it == table.end() || it->id != id)
        return nullptr;
    return &*it;
}

bool Exists(int id)
{
    return Find(id) != nullptr;
}

QSize Size(int id)
{
    const Entry* e = Find(id);
    return e != nullptr ? QSize(e->width, e->height) : kPlaceholderSize;
}

QImage Image(int id)
{
    const Entry* e = Find(id);
    if (e == nullptr) {
        Store& store = TheStore();
        std::lock_guard guard(store.lock);
        RememberUnknown(store, id);
        return RenderPlaceholder(id);
    }
    return Render(*e);
}

QPixmap Pixmap(int id)
{
    Store& store = TheStore();
    {
        std::lock_guard guard(store.lock);
        if (auto it = store.pixmaps.find(id); it != store.pixmaps.end())
            return it->second;
    }
    QPixmap pixmap = QPixmap::fromImage(Image(id));
    std::lock_guard guard(store.lock);
    if (Exists(id))
        store.pixmaps.emplace(id, pixmap);
    return pixmap;
}

std::vector<int> UnknownRequests()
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

} // namespace art
