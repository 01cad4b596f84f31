// The classes and typed fields the backend keeps; every name a request uses is checked against it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rules/RecordNames.h"

namespace store {

enum class FieldType { TEXT, INTEGER, BOOLEAN };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::TEXT;
    bool builtIn = false;  // "objectId", "createdAt", "updatedAt": written by the store only
    // Searched for words anywhere in the text: a trigram index serves those searches
    // (SQLite: the FTS5 table CLASS_text; PostgreSQL: pg_trgm), so they never scan the table.
    bool textIndexed = false;
    // A text field a request may set holds at most this many characters (code points): what the
    // game writes.
    size_t maxLength = 0;
    // Kept by the server and never answered by a fetch or query, nor usable in a "where" or an
    // order: a stage's maker's clear, given only by RecordService::MakerClear.
    bool secret = false;
};

struct ClassDef {
    std::string name;
    bool HasTextIndex() const;
    std::vector<FieldDef> fields;  // built-in fields first, then the class's own

    const FieldDef* FindField(std::string_view fieldName) const;
};

class RecordSchema {
public:
    // "Account", "Sponsor", "BaseRanking" and "EditStage" as the game writes them, and the
    // players' "StageReport"s.
    static const RecordSchema& Game();

    const ClassDef* FindClass(std::string_view className) const;
    const std::vector<ClassDef>& Classes() const { return _classes; }

private:
    std::vector<ClassDef> _classes;
};

// True when the JSON value is of the field's type (integers must fit in 32 bits).
bool FitsFieldType(FieldType type, const nlohmann::json& value);
// Characters (code points) of valid UTF-8 text.
size_t CharacterCount(std::string_view text);
const char* FieldTypeName(FieldType type);

inline constexpr std::string_view FIELD_OBJECT_ID = RecordNames::OBJECT_ID;
inline constexpr std::string_view FIELD_CREATED_AT = RecordNames::CREATED_AT;
inline constexpr std::string_view FIELD_UPDATED_AT = RecordNames::UPDATED_AT;

}  // namespace store
