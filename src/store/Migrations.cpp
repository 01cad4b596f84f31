// Schema history. Never edit an applied migration: add the next number instead.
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
    };
    return migrations;
}

}  // namespace store
