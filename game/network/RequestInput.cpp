/*
 * Each call runs the derived WriteMembers on a fresh writer; with the base version the result is
 * {}.
 */
#include "game/network/RequestInput.h"

#include "game/network/RequestBodyWriter.h"

std::string RequestInput::ToJson() const {
    RequestBodyWriter writer;
    WriteMembers(writer);
    return writer.Finish();
}

void RequestInput::WriteMembers(RequestBodyWriter&) const {}
