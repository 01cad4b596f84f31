// The game's record classes with their field types.
#include "store/RecordSchema.h"

#include <cstdint>
#include <limits>

namespace store {

namespace {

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

const FieldDef* ClassDef::FindField(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const RecordSchema& RecordSchema::Game() {
    static const RecordSchema schema = [] {
        RecordSchema s;
        const auto T = FieldType::TEXT;
        const auto I = FieldType::INTEGER;
        const auto B = FieldType::BOOLEAN;
        s._classes.push_back(MakeClass("Account", {{"isDelete", B}}));
        s._classes.push_back(MakeClass("Sponsor", {{"account", T}, {"sponsorName", T}, {"isDelete", B}}));
        s._classes.push_back(MakeClass("BaseRanking", {{"account", T}, {"name", T}, {"score", I}, {"isDelete", B}}));
        s._classes.push_back(MakeClass("EditStage", {{"account", T},
                                                     {"code", T, false, true},
                                                     {"stageName", T, false, true},
                                                     {"editorName", T, false, true},
                                                     {"stageData", T},
                                                     {"tryNum", I},
                                                     {"clearNum", I},
                                                     {"likeNum", I},
                                                     {"recommend", I},
                                                     {"isDelete", B},
                                                     {"clearStep", I}}));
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

bool FitsFieldType(FieldType type, const nlohmann::json& value) {
    switch (type) {
        case FieldType::TEXT: return value.is_string();
        case FieldType::BOOLEAN: return value.is_boolean();
        case FieldType::INTEGER: {
            if (value.is_number_unsigned())
                return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
            if (!value.is_number_integer()) return false;
            const int64_t v = value.get<int64_t>();
            return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
        }
    }
    return false;
}

const char* FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::TEXT: return "String";
        case FieldType::INTEGER: return "Number";
        case FieldType::BOOLEAN: return "Boolean";
    }
    return "?";
}

}  // namespace store
