// The game's record classes with their field types.
#include "store/RecordSchema.h"

#include <cstdint>
#include <limits>

#include "core/rules/Define.h"
#include "core/rules/RecordNames.h"
#include "core/rules/StageDataModel.h"

namespace store {

namespace {

// The length IsObjectId asks for; it bounds the text fields that hold another record's id.
constexpr size_t OBJECT_ID_LENGTH = 10;

// Puts the three fields the store writes ahead of the class's own and marks them builtIn, which is
// what makes creates and saves refuse them from a request.
ClassDef MakeClass(std::string name, std::vector<FieldDef> own) {
    ClassDef def;
    def.name = std::move(name);
    def.fields = {{std::string(FIELD_OBJECT_ID), FieldType::TEXT, true},
                  {std::string(FIELD_CREATED_AT), FieldType::TEXT, true},
                  {std::string(FIELD_UPDATED_AT), FieldType::TEXT, true}};
    for (auto& f : own) def.fields.push_back(std::move(f));
    return def;
}

}  // namespace

bool ClassDef::HasTextIndex() const {
    for (const auto& f : fields) {
        if (f.textIndexed) return true;
    }
    return false;
}

// The pointer leads into this ClassDef's own vector, so it holds only while fields stays
// unchanged; an unknown name gives nullptr.
const FieldDef* ClassDef::FindField(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const RecordSchema& RecordSchema::Game() {
    // Built once on first use, which C++ makes thread-safe for a local static, and const from then
    // on, so the ClassDef and FieldDef pointers handed out hold while the program runs.
    static const RecordSchema schema = [] {
        RecordSchema s;
        const auto I = FieldType::INTEGER;
        const auto B = FieldType::BOOLEAN;
        // Text fields by the game's own limits: an account's object id, names as the name field
        // takes them, a stage's code and name, the one length of a layout text.
        auto text = [](const char* name, size_t maxLength, bool textIndexed = false) {
            return FieldDef{name, FieldType::TEXT, false, textIndexed, maxLength};
        };
        const size_t NAME = Define::MAX_NAME_LENGTH;
        // Taken from the model's own empty layout, so the limit follows if the encoding changes
        // its length.
        const size_t LAYOUT = StageDataModel::GetNullDataString().size();
        using namespace RecordNames;
        // A field given by name and type alone keeps maxLength 0, which CheckValue reads as no
        // limit; a text field should go through the helper above to get one.
        s._classes.push_back(MakeClass(ACCOUNT, {{IS_DELETE, B}}));
        s._classes.push_back(
            MakeClass(SPONSOR, {text(FIELD_ACCOUNT, OBJECT_ID_LENGTH), text(SPONSOR_NAME, NAME), {IS_DELETE, B}}));
        s._classes.push_back(
            MakeClass(BASE_RANKING,
                      {text(FIELD_ACCOUNT, OBJECT_ID_LENGTH), text(RANKING_NAME, NAME), {SCORE, I}, {IS_DELETE, B}}));
        // The three fields flagged true are the ones served by the word search index. CLEAR_MOVES
        // is spelled out as a FieldDef because the helper has no argument for secret.
        s._classes.push_back(MakeClass(EDIT_STAGE, {text(FIELD_ACCOUNT, OBJECT_ID_LENGTH),
                                                    text(CODE, Define::EDIT_STAGE_CODE_LENGTH, true),
                                                    text(STAGE_NAME, Define::EDIT_STAGE_NAME_LENGTH, true),
                                                    text(EDITOR_NAME, NAME, true),
                                                    text(STAGE_DATA, LAYOUT),
                                                    {TRY_NUM, I},
                                                    {CLEAR_NUM, I},
                                                    {LIKE_NUM, I},
                                                    {RECOMMEND, I},
                                                    {IS_DELETE, B},
                                                    {CLEAR_STEP, I},
                                                    // Moderation, set by the server alone: out of
                                                    // others' sight, and kept in it once reviewed.
                                                    {HIDDEN, B},
                                                    {REVIEWED, B},
                                                    // Set by the server alone: the fewest steps
                                                    // (the solver's), or why it gave up.
                                                    {PAR, I},
                                                    text(PAR_STATE, 16),
                                                    FieldDef{CLEAR_MOVES, FieldType::TEXT, false, false,
                                                             size_t(Define::MAX_STAGE_MOVE_ACTIONS), true}}));
        // One player's report of another's stage, at most one per account and stage.
        s._classes.push_back(
            MakeClass(STAGE_REPORT, {text(REPORTED_STAGE, OBJECT_ID_LENGTH), text(FIELD_ACCOUNT, OBJECT_ID_LENGTH)}));
        return s;
    }();
    return schema;
}

const ClassDef* RecordSchema::FindClass(std::string_view className) const {
    for (const auto& c : _classes) {
        if (c.name == className) return &c;
    }
    return nullptr;
}

// JSON null fits no type, so a field can be left out of a request but not set to null.
bool FitsFieldType(FieldType type, const nlohmann::json& value) {
    switch (type) {
        case FieldType::TEXT: return value.is_string();
        case FieldType::BOOLEAN: return value.is_boolean();
        case FieldType::INTEGER: {
            // Unsigned values are compared before any signed read: 3000000000 is refused here, and
            // one above the int64_t range would turn negative if read as signed.
            if (value.is_number_unsigned())
                return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
            // A number with a fraction part is refused even when whole, such as 1.0, because the
            // JSON library keeps it as floating point.
            if (!value.is_number_integer()) return false;
            const int64_t v = value.get<int64_t>();
            return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
        }
    }
    return false;
}

size_t CharacterCount(std::string_view text) {
    size_t n = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "é" is C3 A9: C3 masks to
    // C0 and counts, A9 masks to 80 and does not, so the text has 1 character. Malformed text is
    // not detected.
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// These names go into the error messages a client reads.
const char* FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::TEXT: return "String";
        case FieldType::INTEGER: return "Number";
        case FieldType::BOOLEAN: return "Boolean";
    }
    return "?";
}

}  // namespace store
