/*
 * Ends a popup's registrations as it is destroyed, so MainManager keeps no dangling pointer to it.
 */
#include "state/RewardedAdPopup.h"

#include "state/MainManager.h"

RewardedAdPopup::~RewardedAdPopup() {
  MainManager::GetInstance()->WithdrawAdPopup(this);
}
