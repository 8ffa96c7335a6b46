#include "matchd/SharedQueue.h"

#include <hiredis/hiredis.h>

#include <memory>

namespace tev::match {

namespace {

// How far into the queue a pairing looks past tickets that may not play yet (cooling
// addresses): enough that a crowd of cooling players cannot hide everyone behind them.
constexpr int kScanTickets = 512;

// Keys: "tevalon:queue" (ticket -> order), "tevalon:tickets:S" (the tickets of session S),
// "tevalon:sessions" (sessions that have had tickets), "tevalon:alive:S" (the presence key),
// "tevalon:cool:ADDRESS" (strikes, last, ready). The ticket's fields are session|peer|serial|
// instance|address|flag|name. Time is the server's, the same for every instance.
constexpr const char* kSources[] = {
    // add: session, ticket, front (1 or 0)
    R"lua(
local order
if ARGV[3] == '1' then order = -redis.call('INCR', 'tevalon:front')
else order = redis.call('INCR', 'tevalon:order') end
redis.call('ZADD', 'tevalon:queue', order, ARGV[2])
redis.call('SADD', 'tevalon:tickets:' .. ARGV[1], ARGV[2])
redis.call('SADD', 'tevalon:sessions', ARGV[1])
return order
)lua",
    // withdraw: session, ticket
    R"lua(
redis.call('SREM', 'tevalon:tickets:' .. ARGV[1], ARGV[2])
return redis.call('ZREM', 'tevalon:queue', ARGV[2])
)lua",
    // pair: how many tickets to look at. Returns the pairs made.
    R"lua(
local clock = redis.call('TIME')
local now = tonumber(clock[1]) + tonumber(clock[2]) / 1000000
local ready = {}
for _, ticket in ipairs(redis.call('ZRANGE', 'tevalon:queue', 0, tonumber(ARGV[1]) - 1)) do
  local session, address = string.match(ticket, '^(%d+)|%d+|%d+|[^|]*|([^|]*)|')
  if session == nil or redis.call('EXISTS', 'tevalon:alive:' .. session) == 0 then
    redis.call('ZREM', 'tevalon:queue', ticket)
    if session ~= nil then redis.call('SREM', 'tevalon:tickets:' .. session, ticket) end
  elseif tonumber(redis.call('HGET', 'tevalon:cool:' .. address, 'ready') or '0') <= now then
    ready[#ready + 1] = {ticket, session}
  end
end
local made = 0
for i = 1, #ready - 1, 2 do
  local first, second = ready[i], ready[i + 1]
  for _, taken in ipairs({first, second}) do
    redis.call('ZREM', 'tevalon:queue', taken[1])
    redis.call('SREM', 'tevalon:tickets:' .. taken[2], taken[1])
  end
  local message = 'P|' .. first[1] .. '|' .. second[1]
  redis.call('PUBLISH', 'tevalon:to:' .. first[2], message)
  if second[2] ~= first[2] then redis.call('PUBLISH', 'tevalon:to:' .. second[2], message) end
  made = made + 1
end
return made
)lua",
    // strike: address, first wait, longest wait, forget after (seconds). Returns the strikes.
    R"lua(
local clock = redis.call('TIME')
local now = tonumber(clock[1]) + tonumber(clock[2]) / 1000000
local key = 'tevalon:cool:' .. ARGV[1]
local first, longest, forget = tonumber(ARGV[2]), tonumber(ARGV[3]), tonumber(ARGV[4])
local strikes = tonumber(redis.call('HGET', key, 'strikes') or '0')
local last = tonumber(redis.call('HGET', key, 'last') or '0')
if now - last > forget then strikes = 0 end
strikes = strikes + 1
redis.call('HSET', key, 'strikes', strikes, 'last', string.format('%.6f', now))
if strikes >= 2 then
  local wait = math.min(longest, first * 2 ^ math.min(strikes - 2, 30))
  redis.call('HSET', key, 'ready', string.format('%.6f', now + wait))
end
redis.call('EXPIRE', key, math.ceil(forget + longest))
return strikes
)lua",
    // sweep: drops the tickets of sessions whose presence key is gone.
    R"lua(
local dropped = 0
for _, session in ipairs(redis.call('SMEMBERS', 'tevalon:sessions')) do
  if redis.call('EXISTS', 'tevalon:alive:' .. session) == 0 then
    for _, ticket in ipairs(redis.call('SMEMBERS', 'tevalon:tickets:' .. session)) do
      dropped = dropped + redis.call('ZREM', 'tevalon:queue', ticket)
    end
    redis.call('DEL', 'tevalon:tickets:' .. session)
    redis.call('SREM', 'tevalon:sessions', session)
  end
end
return dropped
)lua",
};

std::string Seconds(double value) {
  return std::to_string(value);
}

}  // namespace

void SharedQueue::Load(std::function<void(bool)> done, double now) {
  auto left = std::make_shared<int>(kScripts);
  auto failed = std::make_shared<bool>(false);
  auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
  for (int script = 0; script < kScripts; ++script) {
    const bool sent = link_.Command(
        {"SCRIPT", "LOAD", kSources[script]},
        [this, script, left, failed, finish](const redisReply* reply) {
          if (reply != nullptr && reply->type == REDIS_REPLY_STRING) {
            sha_[script].assign(reply->str, reply->len);
          } else {
            *failed = true;
          }
          if (--*left == 0) (*finish)(!*failed);
        },
        now);
    if (!sent) return;  // the link closed: the replies already told of it
  }
}

void SharedQueue::Run(Script script, std::vector<std::string> args, RedisLink::Reply reply,
                      double now) {
  std::vector<std::string> words = {"EVALSHA", sha_[script], "0"};
  words.insert(words.end(), args.begin(), args.end());
  link_.Command(words, std::move(reply), now);
}

void SharedQueue::Add(const Ticket& ticket, bool front, double now) {
  Run(kAdd, {std::to_string(ticket.session), EncodeTicket(ticket), front ? "1" : "0"}, nullptr,
      now);
  Pair(now);
}

void SharedQueue::Withdraw(const Ticket& ticket, double now) {
  Run(kWithdraw, {std::to_string(ticket.session), EncodeTicket(ticket)}, nullptr, now);
}

void SharedQueue::Strike(const std::string& address, double now) {
  Run(kStrike,
      {address, Seconds(coolDowns_.firstSeconds), Seconds(coolDowns_.longestSeconds),
       Seconds(coolDowns_.forgetSeconds)},
      nullptr, now);
}

void SharedQueue::Pair(double now) {
  Run(
      kPair, {std::to_string(kScanTickets)},
      [this, now](const redisReply* reply) {
        // A full scan may have left more behind it.
        if (reply != nullptr && reply->type == REDIS_REPLY_INTEGER &&
            reply->integer * 2 >= kScanTickets - 1) {
          Pair(now);
        }
      },
      now);
}

void SharedQueue::Sweep(double now) {
  Run(kSweep, {}, nullptr, now);
}

}  // namespace tev::match
