// Seeds the reference server as vantile-bench-seed seeds ours: a user with a session, 20,000
// stages (5 % withdrawn) through batch requests, then the indexes on recommend and createdAt.
// Prints BENCH_TOKEN and BENCH_HOT and writes the id of every stage on show to OUT/ids.txt.
const fs = require('node:fs');
const { Client } = require('pg');

const base = `http://127.0.0.1:${process.env.REF_PORT}/parse`;
const master = {
  'X-Parse-Application-Id': process.env.VANTILE_APP_ID,
  'X-Parse-Master-Key': process.env.REF_MASTER_KEY,
  'Content-Type': 'application/json',
};
const stages = Number(process.env.STAGES || 20000);
const words = ['MAZE', 'ZERO', 'BOLT', 'WALL', 'PLUS', 'STEP', 'LOCK', 'GATE', 'MINUS', 'TRAP'];
const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
let seed = 20261222;
const rng = () => (seed = (seed * 1103515245 + 12345) % 2147483648);

async function call(method, path, body, headers = master) {
  const r = await fetch(base + path, { method, headers, body: body ? JSON.stringify(body) : undefined });
  const text = await r.text();
  if (!r.ok) throw new Error(`${method} ${path}: ${r.status} ${text}`);
  return JSON.parse(text);
}

(async () => {
  const user = await call('POST', '/users', { username: 'bench', password: 'bench-password-' + Date.now() }, {
    'X-Parse-Application-Id': process.env.VANTILE_APP_ID,
    'X-Parse-REST-API-Key': process.env.VANTILE_REST_KEY,
    'Content-Type': 'application/json',
  });
  const records = [];
  for (let i = 0; i < stages; i++) {
    let layout = '';
    for (let k = 0; k < 108; k++) layout += alphabet[rng() % 64];
    const tries = rng() % 400;
    const likes = rng() % 60;
    records.push({
      account: user.objectId, code: layout.slice(0, 6), stageName: `${words[rng() % 10]} ${i}`,
      editorName: `${words[rng() % 10]}-ED`, stageData: layout, tryNum: tries, clearNum: Math.floor(tries / 3),
      likeNum: likes, recommend: tries + 5 * likes, isDelete: rng() % 20 === 0,
    });
  }
  // The class and its fields come from the first record; then 32 writers.
  const first = await call('POST', '/classes/EditStage', records[0]);
  // The load tests play only stages on show, as players do.
  const ids = records[0].isDelete ? [] : [first.objectId];
  let next = 1;
  const writer = async () => {
    while (next < records.length) {
      const record = records[next++];
      const made = await call('POST', '/classes/EditStage', record);
      if (!record.isDelete) ids.push(made.objectId);
    }
  };
  await Promise.all(Array.from({ length: 32 }, writer));

  const db = new Client({ connectionString: process.env.REF_DB });
  await db.connect();
  await db.query('CREATE INDEX IF NOT EXISTS "EditStage_recommend" ON "EditStage" ("recommend" DESC)');
  await db.query('CREATE INDEX IF NOT EXISTS "EditStage_createdAt" ON "EditStage" ("createdAt" DESC)');
  await db.query('ANALYZE "EditStage"');
  await db.end();

  fs.writeFileSync(`${process.env.OUT}/ids.txt`, ids.join('\n') + '\n');
  console.log(`BENCH_ACCOUNT=${user.objectId}`);
  console.log(`BENCH_TOKEN=${user.sessionToken}`);
  console.log(`BENCH_HOT=${ids[0]}`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
