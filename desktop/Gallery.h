// The gallery: a scrolling scene that shows every frame of every sprite sheet under
// "pList/", each with its name, for reviewing the art. Drag or use the arrow keys to scroll.
#pragma once

namespace tev {
class Scene;
}

namespace tev::desktop {

Scene* CreateGalleryScene();

}  // namespace tev::desktop
