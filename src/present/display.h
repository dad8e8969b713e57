// The Display: the 800 x 600 x 32 screen, loading pictures, clipped rectangle copies onto the back
// buffer, the scrolling star field, each screen's fixed images and the sprite cache.
#pragma once

#include <memory>

#include "platform/video.h"
#include "platform/window.h"
#include "present/camera.h"
#include "present/image.h"
#include "present/image_cache.h"
#include "present/rect.h"

class Display {
  public:
    // Opens the screen at width x height, loads the star field, creates the cache and the camera.
    int Init();
    // Releases the star field, empties the cache and closes the screen.
    int Shutdown();

    // 0 loaded, -1 the file does not load (reported to error.log), -2 `path` is null.
    int LoadImage(Image* out, const char* path);
    // Makes magenta transparent for keyed draws of this image.
    void SetColorKey(Image& image);
    int ReleaseImage(Image* image);

    // The whole image with its top-left corner at (x, y), clipped to the screen.
    void DrawImage(const Image* image, int x, int y, bool keyed);
    // The `source` rectangle of the image placed at (x, y), only the part inside `clip`.
    void DrawImageRect(const Image* image, int x, int y, const RECT* clip, const RECT* source,
                       bool keyed);
    void DrawSurfaceRect(const Surface* surface, int x, int y, const RECT* clip, const RECT* source,
                         bool keyed);
    // Presents the back buffer.
    void Flip();

    int LoadStarField();
    int ReleaseStarField();
    // The three star layers over the whole screen, each moving with its own share of the scroll.
    void DrawStarField(int scrollX, int scrollY);

    int LoadGameImages();
    int ReleaseGameImages();
    int LoadLobbyImages();
    int ReleaseLobbyImages();
    int LoadMenuImages();
    int ReleaseMenuImages();

    platform::PixelBuffer backBuffer;  // what every draw writes to; empty while closed
    RECT screenRect;                   // {0, 0, width, height}
    platform::WindowHandle window = 0;
    int width = 800;
    int height = 600;
    Image starLayers[3];
    Image gamePopupBackground;
    Image sparkImage;
    Image statsBackground;
    Image lobbyBackground;
    Image lobbyPopupBackground;
    Image menuBackground;
    Image menuPanels[3];
    Image menuPopupBackground;
    std::unique_ptr<ImageCache> imageCache;
    Camera camera;  // reset by Init

  private:
    // The single copy every draw ends in: draws nothing unless the source rectangle lies inside
    // the surface and the destination inside the back buffer.
    void Blit(const Surface& surface, int x, int y, const RECT& source, bool keyed);
};

extern Display TheDisplay;

// Where a star layer starts: the layer's share of the scroll wrapped into (-size, 0].
int StarLayerOffset(int scroll, double factor, int size);
