#pragma once
// Reading server answers into the output types: member names match field names, a member that is
// missing or null keeps its default, one of another type throws (nlohmann::json::exception).
// An answer without its `data` object throws too.
#include "game/config/ConfigJson.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace response_json {

// The `data` member of an answer, read as T; throws when the text is not JSON or lacks `data`.
template <typename T>
T ReadData(const std::string& body) {
    const nlohmann::json root = nlohmann::json::parse(body);
    if (!root.is_object()) throw std::runtime_error("the answer is not a JSON object");
    const auto it = root.find("data");
    if (it == root.end() || !it->is_object()) throw std::runtime_error("the answer has no data object");
    return it->template get<T>();
}

}  // namespace response_json
