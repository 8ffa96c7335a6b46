// The localized sentences of the game (toasts, popup messages, item names) in the player's
// language, read from the packaged "GameData/text.json", and the names of the localized
// pictures chosen by the same language setting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/TemplateSingleton.h"

// The number of a text: its index in each language's list of the text file.
enum GlobalTextList : int {
  TEXT_ITEM_BOMB = 0,  // item kinds 0 to 2 in this order
  TEXT_ITEM_TELEPORT = 1,
  TEXT_ITEM_HINT = 2,
  TEXT_NOT_ENOUGH_GOLD = 3,
  TEXT_PURCHASE_DONE = 4,
  TEXT_NO_ITEM_LEFT = 5,
  TEXT_NO_VIDEO = 6,
  TEXT_REVIEW = 7,
  TEXT_LEAVE_CONFIRM = 8,  // leaving or restarting a stage
  TEXT_EXIT_GAME = 9,
  TEXT_REMATCH = 10,
  TEXT_OPPONENT_LEFT = 11,
  TEXT_NETWORK_ERROR = 12,
  TEXT_FINDING_OPPONENT = 13,
  TEXT_SIGN_IN = 14,
  TEXT_NO_GOLD_GRANTED = 15,
};

class TextManager : public TemplateSingleton<TextManager> {
 public:
  // Replaces the loaded texts with those of `code` ("en", "zh-CN", ...). A missing or broken
  // file, or a code the file does not have, leaves no texts.
  void ReadTextData(const std::string& code);

  // A copy of text `number` of the loaded language; empty (and one log line) when the list
  // has no such text.
  std::string GetText(GlobalTextList number) const;

  // The sprite-frame name of a picture that carries words: "kr/" + area + "/" + path for
  // language index 0, "jp/" + area + "/" + path for index 2, the plain path otherwise.
  // `area` is "00_main" or "01_ingame".
  static std::string GetLocalizedFrameName(int languageIndex, std::string_view area,
                                           std::string_view path);

 private:
  std::vector<std::string> textList;
};

// The texts of language `code` from the bytes of a text file: a UTF-8 byte-order mark, then
// one JSON object of arrays of strings keyed by language code; anything after the last '}'
// is ignored. On failure the result is empty and *error says why. An entry that is not a
// string reads as empty, so the other entries keep their numbers; *error then says so too.
std::vector<std::string> ParseTextFile(std::string_view bytes, std::string_view code,
                                       std::string* error);

// The texts of language `code` from the packaged "GameData/text.json"; empty, with one log
// line, when the file or the language cannot be read.
std::vector<std::string> ReadTextFile(std::string_view code);
