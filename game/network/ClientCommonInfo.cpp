/*
 * Reads through to the preferences and the wall clock on each call; nothing is cached here.
 */
#include "game/network/ClientCommonInfo.h"

#include "engine/core/WallClock.h"
#include "game/persistence/LocalPrefsManager.h"

std::string ClientCommonInfo::Email() { return LocalPrefsManager::Instance().EmailAddress(); }
std::int64_t ClientCommonInfo::TimestampMilli() { return engine::WallClock::Current().UtcMillis(); }
