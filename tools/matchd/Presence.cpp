/*
 * Claims a numbered session under an expiring Redis key, keeps that key alive, and asks which
 * sessions' keys are gone. A null reply means the link closed and reports nothing, so a lost link
 * is not taken for a lost session.
 */
#include "matchd/Presence.h"

#include <hiredis/hiredis.h>

namespace tev::match {

namespace {

std::string Milliseconds(double seconds) {
  return std::to_string(int64_t(seconds * 1000.0));
}

}  // namespace

void Presence::Begin(std::function<void(uint64_t)> done, double now) {
  link_.Command(
      {"INCR", "tevalon:session"},
      [this, done, now](const redisReply* reply) {
        if (reply == nullptr || reply->type != REDIS_REPLY_INTEGER || reply->integer <= 0) {
          if (reply != nullptr) done(0);
          return;
        }
        const uint64_t session = uint64_t(reply->integer);
        link_.Command(
            {"SET", Key(session), instance_, "PX", Milliseconds(kLifeSeconds), "NX"},
            [done, session](const redisReply* set) {
              if (set == nullptr) return;
              // NX gives a status when it set the key and nil when the key already existed, which
              // becomes 0.
              done(set->type == REDIS_REPLY_STATUS ? session : 0);
            },
            now);
      },
      now);
}

void Presence::Refresh(uint64_t session, std::function<void()> lost, double now) {
  link_.Command(
      {"SET", Key(session), instance_, "PX", Milliseconds(kLifeSeconds), "XX"},
      [lost](const redisReply* reply) {
        // XX only renews an existing key, so nil means it expired; it is not recreated here.
        if (reply != nullptr && reply->type == REDIS_REPLY_NIL) lost();
      },
      now);
}

void Presence::FindGone(const std::vector<uint64_t>& sessions,
                        std::function<void(uint64_t session)> gone, double now) {
  for (uint64_t session : sessions) {
    link_.Command(
        {"EXISTS", Key(session)},
        [session, gone](const redisReply* reply) {
          // An error reply proves nothing; only an integer 0 counts as gone.
          if (reply != nullptr && reply->type == REDIS_REPLY_INTEGER && reply->integer == 0) {
            gone(session);
          }
        },
        now);
  }
}

}  // namespace tev::match
