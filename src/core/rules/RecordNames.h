// The online records' class and field names, shared by the game's client, the record service,
// its schema and its migrations: stored records and every copy of the game rely on these texts.
#pragma once

namespace RecordNames {

inline constexpr const char* ACCOUNT = "Account";
inline constexpr const char* SPONSOR = "Sponsor";
inline constexpr const char* BASE_RANKING = "BaseRanking";
inline constexpr const char* EDIT_STAGE = "EditStage";
inline constexpr const char* STAGE_REPORT = "StageReport";

// Written by the store only.
inline constexpr const char* OBJECT_ID = "objectId";
inline constexpr const char* CREATED_AT = "createdAt";
inline constexpr const char* UPDATED_AT = "updatedAt";

// The owner's account (on every class but Account, whose owner is itself).
inline constexpr const char* FIELD_ACCOUNT = "account";
inline constexpr const char* IS_DELETE = "isDelete";
inline constexpr const char* SPONSOR_NAME = "sponsorName";
inline constexpr const char* RANKING_NAME = "name";
inline constexpr const char* SCORE = "score";
inline constexpr const char* CODE = "code";
inline constexpr const char* STAGE_NAME = "stageName";
inline constexpr const char* EDITOR_NAME = "editorName";
inline constexpr const char* STAGE_DATA = "stageData";
inline constexpr const char* TRY_NUM = "tryNum";
inline constexpr const char* CLEAR_NUM = "clearNum";
inline constexpr const char* LIKE_NUM = "likeNum";
inline constexpr const char* RECOMMEND = "recommend";
inline constexpr const char* CLEAR_STEP = "clearStep";
// Moderation of a stage, set by the server alone.
inline constexpr const char* HIDDEN = "hidden";
inline constexpr const char* REVIEWED = "reviewed";
// The solver's fewest steps for a stage, or why it gave up; set by the server alone.
inline constexpr const char* PAR = "par";
inline constexpr const char* PAR_STATE = "parState";
// The stage a report is about.
inline constexpr const char* REPORTED_STAGE = "stage";
// The moves the backend replays to prove a ranking's score (sent, never stored) and a stage's
// clear (kept, and shown only to whom the maker's clear is open).
inline constexpr const char* STAGE_MOVES = "stageMoves";
inline constexpr const char* CLEAR_MOVES = "clearMoves";

}  // namespace RecordNames
