// A stand-in first scene for a program built without the game: the background colour, the
// title and, when the sheets are there, a few of the game's pictures.
#pragma once

namespace tev {
class Scene;
}

namespace tev::desktop {

Scene* CreateDemoScene();

}  // namespace tev::desktop
