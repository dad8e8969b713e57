// The shared sprite-strip cache: one keyed image per exact file-name string, loaded on first
// request and kept until the display shuts down.
#pragma once

#include <list>

#include "present/image.h"

class Display;

struct CachedImage {
    Image image;  // its path is the requested name, byte for byte
};

class ImageCache {
  public:
    explicit ImageCache(Display* display) : display_(display) {}
    ~ImageCache() { Clear(); }
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The keyed image for this name, loading it on first request; null when it does not load
    // (nothing is kept, so a later request tries again). Entries stay put until Clear.
    CachedImage* Acquire(const char* path);
    // Lookup only: the entry whose name equals `path` exactly (case and separators count).
    CachedImage* Find(const char* path);
    // Releases every entry, newest first.
    void Clear();

    size_t Size() const { return entries_.size(); }

  private:
    Display* display_;
    std::list<CachedImage> entries_;  // load order, oldest first; addresses are stable
};
