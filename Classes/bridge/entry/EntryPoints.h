// What each entry point exported for the host does, once its arguments are native values:
// the native action of the protocol's row of its name (HostProtocol.h). The exported JNI
// functions (JniEntryPoints.cpp) convert the host's values and call these;
// hosts that live in the same process (the desktop host, scripts, tests) call them directly.
// Called on the frame-loop thread, each runs at once. Called from any other thread (a host's
// UI thread), it is handed to the frame thread with copies of its arguments and runs there at
// the start of the next frame step, after the calls handed over before it. Called before
// start-up, it waits with its arguments, in order, until start-up has loaded the player in the
// writable folder it named (RunDeferredCalls).
#pragma once

#include <cstddef>
#include <string>

namespace EntryPoints {

void doneAppName(const std::string& name);
void doneAppVersion(const std::string& version);
void doneGooPlayNation(const std::string& nation);
void doneCountryCode(int code);
void doneLangageCode(int code);
void doneGooPlaySavedgameLoad(const std::string& data);
// The lettered message of `length` bytes; `bytes` may be null when `length` is 0.
void doneGooPlayMessage(const signed char* bytes, size_t length);
void doneInappList(const std::string& list);
void doneGooPlayGameReady(const std::string& text);
void doneGooPlayGameStart(const std::string& text, int map, int role);
// The end of a rewarded video for gold or for an item.
void GoldRwdVdAdEnd();
void ItemRwdVdAdEnd();
// The promotion catalogue's configuration, the more-games catalogue's, and a package the host
// reports as installed.
void NativeCrossSet(const std::string& os, const std::string& imgExt, const std::string& size,
                    int kind, const std::string& ownPackage, const std::string& address,
                    int orientation);
void NativeMoreSet(const std::string& os, const std::string& pictureType,
                   const std::string& country, const std::string& ownPackage,
                   const std::string& address, int screen, int skip);
void NativeInstallPackage(const std::string& package);

// Runs the calls that came before start-up, once it is over; start-up calls it last.
void RunDeferredCalls();

}  // namespace EntryPoints
