/*
 * Builds the message, such as "1.5x" is not a number, before text is moved into its member.
 */
#include "game/config/CsvFormatError.h"

#include <utility>

CsvFormatError::CsvFormatError(std::string text, const std::string& expected)
    : std::runtime_error("\"" + text + "\" is not " + expected), text_(std::move(text)), expected_(expected) {}
