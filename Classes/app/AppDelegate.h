// The application frame: what the platform calls at the application's life events. At launch
// it sets up the frame loop and the design surface, loads the player state, applies the
// start-up defaults and runs the splash scene; in the background the frame loop stands still.
//
// The platform makes the drawing view itself (the desktop program opens its window before
// launching; headless runs draw nothing) and then calls ApplicationDidFinishLaunching once.
#pragma once

class AppDelegate {
 public:
  AppDelegate() = default;
  // Releases the consent manager.
  ~AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  static constexpr float kDesignWidth = 720.0f;
  static constexpr float kDesignHeight = 1280.0f;
  static constexpr double kFrameInterval = 1.0 / 60.0;
  // The language every start-up settles on, whatever the host reported.
  static constexpr int kDefaultLanguageIndex = 3;

  // Start-up, up to the splash scene as the first scene. Always true.
  bool ApplicationDidFinishLaunching();
  // Only the frame loop stops and starts again; music and state are left alone.
  void ApplicationDidEnterBackground();
  void ApplicationWillEnterForeground();

  // The language default: index 3 ("zh-CN"), kept inside the language table, with its texts.
  static void AppSetDefault();

 private:
  // The consent check of start-up.
  static void CheckConsent();
};
