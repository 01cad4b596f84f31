// Schema history. Never edit an applied migration: add the next number instead. The statements
// spell the names of core/rules/RecordNames.h as they ran; a test checks the tables they make
// against the schema built from that header.
#include "store/Migrations.h"

namespace store {

const std::vector<Migration>& StoreMigrations() {
    static const std::vector<Migration> migrations = {
        {1,
         "record classes, sessions and the indexes of the game's queries",
         {
             R"(CREATE TABLE "Account" ("objectId" TEXT PRIMARY KEY, "createdAt" TEXT NOT NULL,
                  "updatedAt" TEXT NOT NULL, "isDelete" INTEGER))",
             R"(CREATE TABLE "Sponsor" ("objectId" TEXT PRIMARY KEY, "createdAt" TEXT NOT NULL,
                  "updatedAt" TEXT NOT NULL, "account" TEXT, "sponsorName" TEXT, "isDelete" INTEGER))",
             R"(CREATE TABLE "BaseRanking" ("objectId" TEXT PRIMARY KEY, "createdAt" TEXT NOT NULL,
                  "updatedAt" TEXT NOT NULL, "account" TEXT, "name" TEXT, "score" INTEGER, "isDelete" INTEGER))",
             R"(CREATE TABLE "EditStage" ("objectId" TEXT PRIMARY KEY, "createdAt" TEXT NOT NULL,
                  "updatedAt" TEXT NOT NULL, "account" TEXT, "code" TEXT, "stageName" TEXT, "editorName" TEXT,
                  "stageData" TEXT, "tryNum" INTEGER, "clearNum" INTEGER, "likeNum" INTEGER,
                  "recommend" INTEGER, "isDelete" INTEGER))",
             R"(CREATE TABLE "_Session" ("tokenHash" TEXT PRIMARY KEY, "account" TEXT NOT NULL,
                  "createdAt" TEXT NOT NULL))",
             R"(CREATE INDEX "Sponsor_isDelete_createdAt" ON "Sponsor" ("isDelete", "createdAt"))",
             R"(CREATE INDEX "Sponsor_account" ON "Sponsor" ("account"))",
             R"(CREATE INDEX "BaseRanking_isDelete_score" ON "BaseRanking" ("isDelete", "score"))",
             R"(CREATE INDEX "BaseRanking_account" ON "BaseRanking" ("account"))",
             R"(CREATE INDEX "EditStage_isDelete_recommend" ON "EditStage" ("isDelete", "recommend"))",
             R"(CREATE INDEX "EditStage_isDelete_createdAt" ON "EditStage" ("isDelete", "createdAt"))",
             R"(CREATE INDEX "EditStage_stageData_isDelete" ON "EditStage" ("stageData", "isDelete"))",
             R"(CREATE INDEX "EditStage_account" ON "EditStage" ("account"))",
         },
         {
             // Times and ids sort bytewise whatever the cluster's locale.
             R"(CREATE TABLE "Account" ("objectId" TEXT COLLATE "C" PRIMARY KEY,
                  "createdAt" TEXT COLLATE "C" NOT NULL, "updatedAt" TEXT COLLATE "C" NOT NULL, "isDelete" BOOLEAN))",
             R"(CREATE TABLE "Sponsor" ("objectId" TEXT COLLATE "C" PRIMARY KEY,
                  "createdAt" TEXT COLLATE "C" NOT NULL, "updatedAt" TEXT COLLATE "C" NOT NULL,
                  "account" TEXT, "sponsorName" TEXT, "isDelete" BOOLEAN))",
             R"(CREATE TABLE "BaseRanking" ("objectId" TEXT COLLATE "C" PRIMARY KEY,
                  "createdAt" TEXT COLLATE "C" NOT NULL, "updatedAt" TEXT COLLATE "C" NOT NULL,
                  "account" TEXT, "name" TEXT, "score" BIGINT, "isDelete" BOOLEAN))",
             R"(CREATE TABLE "EditStage" ("objectId" TEXT COLLATE "C" PRIMARY KEY,
                  "createdAt" TEXT COLLATE "C" NOT NULL, "updatedAt" TEXT COLLATE "C" NOT NULL,
                  "account" TEXT, "code" TEXT, "stageName" TEXT, "editorName" TEXT, "stageData" TEXT,
                  "tryNum" BIGINT, "clearNum" BIGINT, "likeNum" BIGINT, "recommend" BIGINT, "isDelete" BOOLEAN))",
             R"(CREATE TABLE "_Session" ("tokenHash" TEXT PRIMARY KEY, "account" TEXT NOT NULL,
                  "createdAt" TEXT NOT NULL))",
             // Queries sort missing values last when descending (as SQLite does); the indexes match
             // that order so both directions run as index scans.
             R"(CREATE INDEX "Sponsor_isDelete_createdAt" ON "Sponsor" ("isDelete", "createdAt" DESC NULLS LAST))",
             R"(CREATE INDEX "Sponsor_account" ON "Sponsor" ("account"))",
             R"(CREATE INDEX "BaseRanking_isDelete_score" ON "BaseRanking" ("isDelete", "score" DESC NULLS LAST))",
             R"(CREATE INDEX "BaseRanking_account" ON "BaseRanking" ("account"))",
             R"(CREATE INDEX "EditStage_isDelete_recommend" ON "EditStage" ("isDelete", "recommend" DESC NULLS LAST))",
             R"(CREATE INDEX "EditStage_isDelete_createdAt" ON "EditStage" ("isDelete", "createdAt" DESC NULLS LAST))",
             R"(CREATE INDEX "EditStage_stageData_isDelete" ON "EditStage" ("stageData", "isDelete"))",
             R"(CREATE INDEX "EditStage_account" ON "EditStage" ("account"))",
         }},
        {2,
         "which account tried, cleared and likes which stage",
         {
             R"(CREATE TABLE "_StagePlay" ("stage" TEXT NOT NULL, "account" TEXT NOT NULL,
                  "tried" INTEGER NOT NULL DEFAULT 0, "cleared" INTEGER NOT NULL DEFAULT 0,
                  "liked" INTEGER NOT NULL DEFAULT 0, PRIMARY KEY ("stage", "account")))",
         },
         {
             R"(CREATE TABLE "_StagePlay" ("stage" TEXT COLLATE "C" NOT NULL, "account" TEXT COLLATE "C" NOT NULL,
                  "tried" BOOLEAN NOT NULL DEFAULT false, "cleared" BOOLEAN NOT NULL DEFAULT false,
                  "liked" BOOLEAN NOT NULL DEFAULT false, PRIMARY KEY ("stage", "account")))",
         }},
        {3,
         "trigram indexes of the searched stage texts",
         {
             // Its own copy of the texts, keyed by the stage's rowid and carrying the objectId the
             // queries join on; the exact test stays on the stage's own column, so this index only
             // has to hold every current text.
             R"(CREATE VIRTUAL TABLE "EditStage_text" USING fts5("objectId" UNINDEXED, "code", "stageName",
                  "editorName", tokenize = 'trigram case_sensitive 1'))",
             R"(INSERT INTO "EditStage_text" (rowid, "objectId", "code", "stageName", "editorName")
                  SELECT rowid, "objectId", "code", "stageName", "editorName" FROM "EditStage")",
             R"(CREATE TRIGGER "EditStage_text_insert" AFTER INSERT ON "EditStage" BEGIN
                  INSERT INTO "EditStage_text" (rowid, "objectId", "code", "stageName", "editorName")
                  VALUES (new.rowid, new."objectId", new."code", new."stageName", new."editorName"); END)",
             R"(CREATE TRIGGER "EditStage_text_update" AFTER UPDATE OF "code", "stageName", "editorName"
                  ON "EditStage" BEGIN
                  DELETE FROM "EditStage_text" WHERE rowid = old.rowid;
                  INSERT INTO "EditStage_text" (rowid, "objectId", "code", "stageName", "editorName")
                  VALUES (new.rowid, new."objectId", new."code", new."stageName", new."editorName"); END)",
             R"(CREATE TRIGGER "EditStage_text_delete" AFTER DELETE ON "EditStage" BEGIN
                  DELETE FROM "EditStage_text" WHERE rowid = old.rowid; END)",
         },
         {
             // One installation per database, in public, whatever schema the store uses; servers
             // migrating different schemas at once take turns.
             "SELECT pg_advisory_xact_lock(hashtext('vantile pg_trgm'))",
             "CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA public",
             R"(CREATE INDEX "EditStage_code_trgm" ON "EditStage" USING gin ("code" public.gin_trgm_ops))",
             R"(CREATE INDEX "EditStage_stageName_trgm" ON "EditStage" USING gin ("stageName" public.gin_trgm_ops))",
             R"(CREATE INDEX "EditStage_editorName_trgm" ON "EditStage" USING gin ("editorName" public.gin_trgm_ops))",
         }},
        {4,
         "the maker's step count of a stage, proven by its replayed clearing moves",
         {R"(ALTER TABLE "EditStage" ADD COLUMN "clearStep" INTEGER)"},
         {R"(ALTER TABLE "EditStage" ADD COLUMN "clearStep" INTEGER)"}},
        {5,
         "trigram indexes keep a short list of new texts",
         {},
         {
             // A GIN index's pending list (new entries not yet merged) is read in full by every
             // search until a vacuum merges it: 20,000 fresh stages made a word search a 5 ms
             // scan. 64 kB keeps a search's share small; the insert that fills it merges it in one
             // go, which costs uploads far less than placing every entry as it comes (fastupdate
             // off halved the upload rate).
             R"(ALTER INDEX "EditStage_code_trgm" SET (gin_pending_list_limit = 64))",
             R"(ALTER INDEX "EditStage_stageName_trgm" SET (gin_pending_list_limit = 64))",
             R"(ALTER INDEX "EditStage_editorName_trgm" SET (gin_pending_list_limit = 64))",
             R"(SELECT gin_clean_pending_list('"EditStage_code_trgm"'::regclass))",
             R"(SELECT gin_clean_pending_list('"EditStage_stageName_trgm"'::regclass))",
             R"(SELECT gin_clean_pending_list('"EditStage_editorName_trgm"'::regclass))",
         }},
        {6,
         "one leaderboard entry per account that is not withdrawn",
         {
             // Earlier servers let an account make many: each account keeps its most recently
             // written one (the one its game saves to), the others are withdrawn, never removed.
             R"(UPDATE "BaseRanking" SET "isDelete" = 1, "updatedAt" = strftime('%Y-%m-%dT%H:%M:%fZ', 'now')
                  WHERE "isDelete" IS NOT 1 AND EXISTS (SELECT 1 FROM "BaseRanking" AS "newer"
                    WHERE "newer"."account" = "BaseRanking"."account" AND "newer"."isDelete" IS NOT 1
                      AND ("newer"."updatedAt", "newer"."objectId") >
                          ("BaseRanking"."updatedAt", "BaseRanking"."objectId")))",
             R"(CREATE UNIQUE INDEX "BaseRanking_account_live" ON "BaseRanking" ("account")
                  WHERE "isDelete" IS NOT 1)",
         },
         {
             R"(UPDATE "BaseRanking" AS "r" SET "isDelete" = true,
                  "updatedAt" = to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"')
                  WHERE "r"."isDelete" IS NOT TRUE AND EXISTS (SELECT 1 FROM "BaseRanking" AS "newer"
                    WHERE "newer"."account" = "r"."account" AND "newer"."isDelete" IS NOT TRUE
                      AND ("newer"."updatedAt", "newer"."objectId") > ("r"."updatedAt", "r"."objectId")))",
             R"(CREATE UNIQUE INDEX "BaseRanking_account_live" ON "BaseRanking" ("account")
                  WHERE "isDelete" IS NOT TRUE)",
         }},
        {7,
         "players' reports of stages, and stages hidden until reviewed",
         {
             R"(CREATE TABLE "StageReport" ("objectId" TEXT PRIMARY KEY, "createdAt" TEXT NOT NULL,
                  "updatedAt" TEXT NOT NULL, "stage" TEXT, "account" TEXT))",
             R"(CREATE UNIQUE INDEX "StageReport_stage_account" ON "StageReport" ("stage", "account"))",
             R"(ALTER TABLE "EditStage" ADD COLUMN "hidden" INTEGER)",
             R"(ALTER TABLE "EditStage" ADD COLUMN "reviewed" INTEGER)",
             R"(CREATE INDEX "EditStage_hidden_account" ON "EditStage" ("hidden", "account"))",
         },
         {
             R"(CREATE TABLE "StageReport" ("objectId" TEXT COLLATE "C" PRIMARY KEY,
                  "createdAt" TEXT COLLATE "C" NOT NULL, "updatedAt" TEXT COLLATE "C" NOT NULL,
                  "stage" TEXT, "account" TEXT))",
             R"(CREATE UNIQUE INDEX "StageReport_stage_account" ON "StageReport" ("stage", "account"))",
             R"(ALTER TABLE "EditStage" ADD COLUMN "hidden" BOOLEAN)",
             R"(ALTER TABLE "EditStage" ADD COLUMN "reviewed" BOOLEAN)",
             R"(CREATE INDEX "EditStage_hidden_account" ON "EditStage" ("hidden", "account"))",
         }},
        {8,
         "a stage's par and its maker's clear, and each account's tries of a stage",
         {
             R"(ALTER TABLE "EditStage" ADD COLUMN "par" INTEGER)",
             R"(ALTER TABLE "EditStage" ADD COLUMN "parState" TEXT)",
             R"(ALTER TABLE "EditStage" ADD COLUMN "clearMoves" TEXT)",
             R"(ALTER TABLE "_StagePlay" ADD COLUMN "tries" INTEGER NOT NULL DEFAULT 0)",
             // Tries made before were counted once each.
             R"(UPDATE "_StagePlay" SET "tries" = 1 WHERE "tried" = 1)",
         },
         {
             R"(ALTER TABLE "EditStage" ADD COLUMN "par" BIGINT)",
             R"(ALTER TABLE "EditStage" ADD COLUMN "parState" TEXT)",
             R"(ALTER TABLE "EditStage" ADD COLUMN "clearMoves" TEXT)",
             R"(ALTER TABLE "_StagePlay" ADD COLUMN "tries" BIGINT NOT NULL DEFAULT 0)",
             R"(UPDATE "_StagePlay" SET "tries" = 1 WHERE "tried")",
         }},
    };
    return migrations;
}

}  // namespace store
