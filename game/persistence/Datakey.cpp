/*
 * Maps a Datakey to its stored name by stringizing each table row.
 */
#include "game/persistence/Datakey.h"

std::string DatakeyName(Datakey key) {
    switch (key) {
#define DATAKEY(Name, Number, Type, Default) \
    case Datakey::Name: return #Name;
#include "game/persistence/DatakeyTable.def"
    }
    return {};
}
