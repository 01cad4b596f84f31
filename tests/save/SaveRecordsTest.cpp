// Slots, templates and world play records: JSON form, normalisation, setters and odd arrays.
#include "save/SaveRecordJson.h"

#include "SaveTestSupport.h"
#include "text_rules/TextRules.h"

namespace {

using savetest::FileExists;
using TYPE = SaveFile::TYPE;
using READ = SaveFile::READ;

class SaveRecordsTest : public savetest::SaveFixture {
protected:
    // Shows what was really written, not what the store holds in memory. The status check does not
    // stop the test, so after a failed read the caller still gets whatever texts the result
    // carries.
    std::vector<std::string> StoredSlots() {
        auto r = Stored("edit_slot_ary", TYPE::TEXT_ARRAY);
        EXPECT_EQ(r.status, READ::OK);
        return r.value.texts;
    }
    // Sets the code, the name and the null stage data. The other members keep their initial
    // values, so a test changes only what it is about.
    static SaveManager::SlotData Slot(const std::string& code, const std::string& name) {
        SaveManager::SlotData sd;
        sd.code = code;
        sd.stageName = name;
        sd.stageData = StageDataModel::GetNullDataString();
        return sd;
    }
};

TEST_F(SaveRecordsTest, JsonFormHasEveryFieldInOrder) {
    SaveManager::SlotData sd = Slot("AB12cd", "MY STAGE");
    sd.editStageObjId = "obj1";
    sd.editorName = "Ed";
    sd.stageData = "AAAA";
    sd.clearStep = 12;
    // Compared character by character, so the order of the members and the lack of spaces are part
    // of the form.
    EXPECT_EQ(SaveRecordJson::ToJson(sd),
              R"({"editStageObjId":"obj1","code":"AB12cd","stageName":"MY STAGE","editorName":"Ed",)"
              R"("stageData":"AAAA","clearStep":12})");
    SaveManager::WorldPlayData wpd;
    wpd.stageObjectId = "w1";
    wpd.isMark = true;
    wpd.clearStep = 4;
    // Members that were not set are written too, with their initial values, here isTry and isLike
    // as false.
    EXPECT_EQ(SaveRecordJson::ToJson(wpd),
              R"({"stageObjectId":"w1","isTry":false,"isMark":true,"isLike":false,"clearStep":4})");
    StageDataModel::MapData md(StageDataModel::MAP_TYPE::BLOCK, true, 0);
    // The map type is stored as its number, 2 for BLOCK, so renumbering the enum would change the
    // meaning of saves already written.
    EXPECT_EQ(SaveRecordJson::ToJson(md), R"({"type":2,"isLock":true,"number":0})");
    EXPECT_EQ(Load().GetInitTemplateList().front(), R"({"type":1,"isLock":false,"number":-1})");
}

TEST_F(SaveRecordsTest, BadRecordTextsAreRefused) {
    // An empty text, broken JSON, a root that is not an object, members of the wrong type, and
    // last 2^32, which does not fit a 32-bit integer and must not be cut down to 0.
    const char* bad[] = {
        "", "not json", "[1,2]", R"({"code":5})", R"({"clearStep":"3"})", R"({"clearStep":4294967296})",
    };
    for (const char* text : bad) EXPECT_FALSE(SaveRecordJson::ParseSlotData(text, nullptr)) << text;
    // ZERO is stored as 5, so 6 is one past it. Values outside the range are refused instead of
    // becoming a map type with no name.
    EXPECT_FALSE(SaveRecordJson::ParseMapData(R"({"type":6})", nullptr));
    EXPECT_FALSE(SaveRecordJson::ParseMapData(R"({"type":-1})", nullptr));
    // A number is not taken for a boolean, not even 1.
    EXPECT_FALSE(SaveRecordJson::ParseWorldPlayData(R"({"isTry":1})", nullptr));
    // Absent members keep their initial values.
    auto partial = SaveRecordJson::ParseWorldPlayData(R"({"stageObjectId":"x"})", nullptr);
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->isLike);
    EXPECT_EQ(partial->clearStep, 0);
}

TEST_F(SaveRecordsTest, InvalidStoredCodeIsReplacedInMemoryAndStoredOnTheNextWrite) {
    std::vector<std::string> texts;
    // Counting from 10 gives Code10 to Code39, each with the six characters a valid code needs.
    for (int i = 0; i < 30; ++i) texts.push_back(SaveRecordJson::ToJson(Slot("Code" + std::to_string(10 + i), "S")));
    // The hyphen in the code and the exclamation mark in the name are both refused on load, so
    // this slot needs both repairs.
    texts[3] = SaveRecordJson::ToJson(Slot("AB-12c", "Bad!Name"));
    Store("edit_slot_ary", SaveFile::Value::TextArray(texts));

    SaveManager& sm = Load();
    const std::string newCode = sm.GetSlotData(3)->code;
    EXPECT_NE(newCode, "AB-12c");
    // ConvertCode gives a valid code back unchanged, so equality proves the drawn code valid
    // without knowing its value.
    EXPECT_EQ(Proc::ConvertCode(newCode, game->random), newCode);
    EXPECT_EQ(sm.GetSlotData(3)->stageName, "MY STAGE");
    // The neighbour keeps its code, 10 + 4, so the repair touched only the bad slot.
    EXPECT_EQ(sm.GetSlotData(4)->code, "Code14");
    EXPECT_EQ(StoredSlots()[3], texts[3]);  // loading changed nothing in the file

    // Only slot 0 is changed, but a write stores the whole array, and that is how the repaired
    // slot 3 gets into the file.
    SaveManager::SlotData sd = *sm.GetSlotData(0);
    sd.editorName = "Me";
    sm.SetSlotData(0, sd);
    auto stored3 = SaveRecordJson::ParseSlotData(StoredSlots()[3], nullptr);
    ASSERT_TRUE(stored3);
    EXPECT_EQ(stored3->code, newCode);
    EXPECT_EQ(stored3->stageName, "MY STAGE");
    EXPECT_EQ(SaveRecordJson::ParseSlotData(StoredSlots()[0], nullptr)->editorName, "Me");
}

TEST_F(SaveRecordsTest, WritingNormalisesTheLiveRecords) {
    SaveManager& sm = Load();
    SaveManager::SlotData* live = sm.GetSlotData(2);
    live->code = "ABCDEFGH";
    live->stageName = "Name  With  Spaces And More Letters";
    live->editorName = "not-normalised";
    sm.SetSlotData(2, *live);
    // Eight letters are cut to the first six.
    EXPECT_EQ(sm.GetSlotData(2)->code, "ABCDEF");
    // The name is cut to 20 characters, counting spaces: the two double spaces stay and the cut
    // falls right after the A.
    EXPECT_EQ(sm.GetSlotData(2)->stageName, "Name  With  Spaces A");
    // The editor name passes through with its hyphen, so a caller cannot count on SetSlotData to
    // convert it.
    EXPECT_EQ(sm.GetSlotData(2)->editorName, "not-normalised");
    EXPECT_EQ(SaveRecordJson::ParseSlotData(StoredSlots()[2], nullptr)->code, "ABCDEF");
}

TEST_F(SaveRecordsTest, SlotArraysOfOtherLengthsAreReadSlotBySlot) {
    struct Case {
        int stored;
        int brokenIndex;  // -1: none
    };
    // Too few slots, too many, the right number with one broken text, and none at all.
    for (Case c : {Case{2, -1}, Case{32, -1}, Case{30, 7}, Case{0, -1}}) {
        std::vector<std::string> texts;
        for (int i = 0; i < c.stored; ++i)
            texts.push_back(SaveRecordJson::ToJson(Slot("Slot" + std::to_string(10 + i), "S")));
        // The broken text has good ones on both sides, so the slots after it must keep their index
        // and not move up.
        if (c.brokenIndex >= 0) texts[static_cast<size_t>(c.brokenIndex)] = "{broken";
        Store("edit_slot_ary", SaveFile::Value::TextArray(texts));
        SaveManager& sm = Load();
        // Memory has 30 slots whatever was stored: 2 are filled up with 28 defaults, and of 32 the
        // last two are dropped.
        ASSERT_EQ(sm.SlotDataAry().size(), 30u) << c.stored;
        for (int i = 0; i < 30; ++i) {
            const SaveManager::SlotData& sd = *sm.GetSlotData(i);
            const bool fromFile = i < c.stored && i != c.brokenIndex;
            if (fromFile) {
                EXPECT_EQ(sd.code, "Slot" + std::to_string(10 + i)) << c.stored << " " << i;
            } else {
                // Stored slots are named S, so this name marks a default one. Its code is left out
                // of the check because it is drawn anew.
                EXPECT_EQ(sd.stageName, "MY STAGE") << c.stored << " " << i;
                EXPECT_EQ(sd.stageData, StageDataModel::GetNullDataString());
            }
        }
        // Any write stores exactly 30 slots again.
        sm.SetSlotData(0, *sm.GetSlotData(0));
        EXPECT_EQ(StoredSlots().size(), 30u);
    }
}

TEST_F(SaveRecordsTest, OutOfRangeSlotsChangeAndWriteNothing) {
    SaveManager& sm = Load();
    // Valid indexes run from 0 to 29. The nearest values outside give null, so a caller with an
    // unchecked index has to test the pointer.
    EXPECT_EQ(sm.GetSlotData(30), nullptr);
    EXPECT_EQ(sm.GetSlotData(-1), nullptr);
    sm.SetSlotData(30, Slot("AAAAAA", "X"));
    sm.DeleteSlotData(-1);
    // An array of the wrong length is refused as a whole, unlike a short one read from the file,
    // which is filled up.
    sm.SetSlotDataAry(SaveManager::SlotDataArray(29));
    // The folder started empty, so the missing file proves that none of the three calls wrote.
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(sm.SlotDataAry().size(), 30u);
}

TEST_F(SaveRecordsTest, DeletingASlotDrawsANewCode) {
    SaveManager& sm = Load();
    SaveManager::SlotData sd = *sm.GetSlotData(5);
    // Copied before the deletion, which gives the slot another code.
    const std::string oldCode = sd.code;
    sd.editStageObjId = "up1";
    sd.clearStep = 8;
    sm.SetSlotData(5, sd);
    sm.DeleteSlotData(5);
    EXPECT_NE(sm.GetSlotData(5)->code, oldCode);
    EXPECT_EQ(sm.GetSlotData(5)->editStageObjId, "");
    EXPECT_EQ(sm.GetSlotData(5)->clearStep, 0);
    // The deletion stores the new code itself. If it did not, the next start would bring the old
    // code and its record back.
    EXPECT_EQ(SaveRecordJson::ParseSlotData(StoredSlots()[5], nullptr)->code, sm.GetSlotData(5)->code);
}

TEST_F(SaveRecordsTest, CodesStayAcrossStartsOnceWritten) {
    SaveManager& sm = Load();
    const std::string before = sm.GetSlotData(9)->code;
    EXPECT_NE(Load().GetSlotData(9)->code, before);  // not written yet: drawn again
    SaveManager& again = Load();
    const std::string written = again.GetSlotData(9)->code;
    // Handing the array back unchanged is enough to write it, and with it the code of slot 9.
    again.SetSlotDataAry(again.SlotDataAry());
    EXPECT_EQ(Load().GetSlotData(9)->code, written);
}

TEST_F(SaveRecordsTest, TemplatesRoundTripInOrder) {
    SaveManager& sm = Load();
    SaveManager::TemplateListType list = {{StageDataModel::MAP_TYPE::NUMBER, true, -7},
                                          {StageDataModel::MAP_TYPE::ZERO, false, 0}};
    // With an argument TemplateList replaces the templates and writes them; without one it gives
    // the current ones.
    sm.TemplateList(list);
    auto stored = Stored("edit_template_list", TYPE::TEXT_LIST);
    ASSERT_EQ(stored.status, READ::OK);
    // Entries carry no index, so their place in the stored list alone keeps the order.
    EXPECT_EQ(stored.value.texts, (std::vector<std::string>{R"({"type":1,"isLock":true,"number":-7})",
                                                            R"({"type":5,"isLock":false,"number":0})"}));
    const auto& loaded = Load().TemplateList();
    // Two stay two: the templates are not filled up to the eight defaults in the way slots are
    // filled up to 30.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(loaded[0].IsSame(&list[0]));
    EXPECT_TRUE(loaded[1].IsSame(&list[1]));
}

TEST_F(SaveRecordsTest, WorldPlayRecordsAreStoredAtOnceAndBadOnesSkipped) {
    SaveManager& sm = Load();
    SaveManager::WorldPlayDictionary& dic = sm.WorldPlayDic();
    SaveManager::WorldPlayData wpd;
    wpd.stageObjectId = "stageB";
    // The dictionary key has to repeat the stageObjectId of the record. The file holds the records
    // without their keys, and loading finds the key in that member.
    dic[wpd.stageObjectId] = wpd;
    sm.SetWorldPlayDic(dic);
    auto stored = Stored("world_play_list", TYPE::TEXT_LIST);
    ASSERT_EQ(stored.status, READ::OK);
    EXPECT_EQ(stored.value.texts,
              std::vector<std::string>{
                  R"({"stageObjectId":"stageB","isTry":false,"isMark":false,"isLike":false,"clearStep":0})"});

    std::vector<std::string> texts = stored.value.texts;
    // Placed at index 1 with a good record on each side, so stageA loads only if reading goes on
    // past the failure. The log check at the end expects this index.
    texts.push_back("{oops");
    texts.push_back(R"({"stageObjectId":"stageA","isTry":true,"isMark":true,"isLike":true,"clearStep":3})");
    Store("world_play_list", SaveFile::Value::TextList(texts));
    SaveManager& again = Load();
    ASSERT_EQ(again.WorldPlayDic().size(), 2u);
    EXPECT_EQ(again.WorldPlayDic().at("stageA").clearStep, 3);
    EXPECT_TRUE(again.WorldPlayDic().at("stageA").isLike);
    EXPECT_FALSE(again.WorldPlayDic().at("stageB").isTry);
    EXPECT_TRUE(LogMentions("world play record 1"));
}

}  // namespace
