// The sprite cache: a list in load order, searched by exact name.
#include "present/image_cache.h"

#include <cstring>

#include "present/display.h"

CachedImage* ImageCache::Find(const char* path) {
    if (path == nullptr) return nullptr;
    for (CachedImage& entry : entries_) {
        if (entry.image.path == path) return &entry;
    }
    return nullptr;
}

CachedImage* ImageCache::Acquire(const char* path) {
    // A cached name returns at once without touching the display, so repeated requests neither
    // reload nor re-key the image.
    if (CachedImage* found = Find(path)) return found;
    Image scratch;
    if (display_->LoadImage(&scratch, path) != 0) return nullptr;
    // The colour key is set once, at load, before the image is moved into the list.
    display_->SetColorKey(scratch);
    entries_.push_back(CachedImage{std::move(scratch)});
    return &entries_.back();
}

void ImageCache::Clear() {
    while (!entries_.empty()) {
        // Each display image is released before its list node is destroyed.
        display_->ReleaseImage(&entries_.back().image);
        entries_.pop_back();
    }
}
