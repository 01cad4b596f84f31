// Every backend call the game makes, sent by the official Parse JavaScript SDK, and the
// refusals the access rules owe to other players and to wrong keys.
const assert = require('node:assert/strict');
const Parse = require('parse/node');

Parse.initialize(process.env.VANTILE_APP_ID, process.env.VANTILE_REST_KEY);
Parse.serverURL = process.env.SERVER_URL;

let passed = 0;
let failed = 0;
async function step(name, fn) {
  try {
    await fn();
    passed++;
  } catch (e) {
    failed++;
    console.error(`FAILED ${name}: ${e && e.stack ? e.stack : e}`);
  }
}

async function refused(promise, code) {
  let error = null;
  try {
    await promise;
  } catch (e) {
    error = e;
  }
  assert.ok(error, 'the server accepted what it must refuse');
  if (code !== undefined) assert.equal(error.code, code, `error ${error.code}: ${error.message}`);
}

async function newAccount() {
  const account = await new Parse.Object('Account').save({ isDelete: false });
  assert.match(account.id, /^[A-Za-z0-9]{10}$/);
  const token = account.get('sessionToken');
  assert.match(token, /^r:[0-9a-f]{32}$/);
  return { id: account.id, token };
}

function escapeRegex(word) {
  return word.replace(/[\\^$.*+?()[\]{}|]/g, '\\$&');
}

(async () => {
  const me = await newAccount();
  const other = await newAccount();
  const mine = { sessionToken: me.token };
  const theirs = { sessionToken: other.token };

  await step('sponsor: create, rename, list in creation order', async () => {
    const sponsor = await new Parse.Object('Sponsor').save({ account: me.id, sponsorName: 'FIRST', isDelete: false }, mine);
    await new Parse.Object('Sponsor').save({ account: other.id, sponsorName: 'SECOND', isDelete: false }, theirs);
    const fetched = await new Parse.Query('Sponsor').get(sponsor.id);
    fetched.set('sponsorName', 'RE-NAMED');
    await fetched.save(null, mine);
    const list = await new Parse.Query('Sponsor').equalTo('isDelete', false).ascending('createdAt').find();
    assert.deepEqual(list.map((s) => s.get('sponsorName')), ['RE-NAMED', 'SECOND']);
    const stolen = await new Parse.Query('Sponsor').get(sponsor.id);
    stolen.set('sponsorName', 'HACKED');
    await refused(stolen.save(null, theirs), 119);
  });

  await step('leaderboard: entries, renames, a total only with the moves that earn it', async () => {
    const entry = await new Parse.Object('BaseRanking').save({ account: me.id, name: 'ME', isDelete: false }, mine);
    await new Parse.Object('BaseRanking').save({ account: other.id, name: 'YOU', isDelete: false }, theirs);
    const fetched = await new Parse.Query('BaseRanking').get(entry.id);
    fetched.set('name', 'ME2');
    await fetched.save(null, mine);
    const listed = await new Parse.Query('BaseRanking').equalTo('isDelete', false).ascending('name').limit(100).find();
    assert.deepEqual(listed.map((r) => r.get('name')), ['ME2', 'YOU']);
    // A total without its moves, or with moves that clear nothing, is refused.
    fetched.set('score', 100);
    await refused(fetched.save(null, mine), 142);
    const forged = {};
    for (let level = 1; level <= 100; ++level) forged[String(level)] = 'L';
    await refused(new Parse.Object('BaseRanking').save({ account: me.id, name: 'FORGED', score: 100, stageMoves: forged }, mine), 142);
    await refused(new Parse.Object('BaseRanking').save({ account: me.id, name: 'FORGED' }, theirs), 119);
  });

  let stageId = '';
  await step('upload: duplicate check by count, create, read back', async () => {
    // The layout example of the stage format: pieces, a block and each trap.
    const layout = 'BQGDgQACAAAAAAAAAAAAAwAAAAAAAAAAAAQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAU=';
    const same = () => new Parse.Query('EditStage').equalTo('stageData', layout).equalTo('isDelete', false).count();
    assert.equal(await same(), 0);
    const stage = await new Parse.Object('EditStage').save({
      account: me.id, code: 'Ab3dE9', stageName: 'MY STAGE', editorName: 'EDITOR', stageData: layout,
      tryNum: 0, clearNum: 0, likeNum: 0, recommend: 0, isDelete: false, clearMoves: 'R', clearStep: 1,
    }, mine);
    stageId = stage.id;
    assert.ok(stage.createdAt instanceof Date && !Number.isNaN(stage.createdAt.getTime()));
    assert.equal(await same(), 1);
    const back = await new Parse.Query('EditStage').get(stageId);
    assert.equal(back.get('stageName'), 'MY STAGE');
    assert.equal(back.get('stageData'), layout);
    await refused(new Parse.Object('EditStage').save({ account: me.id, stageName: 'NO SESSION', tryNum: 0 }), 119);
    await refused(new Parse.Object('EditStage').save({ account: me.id, stageName: 'RICH', tryNum: 50 }, mine), 119);
  });

  await step('world lists: recommended, new, marked, search', async () => {
    const second = await new Parse.Object('EditStage').save({
      account: other.id, code: 'Zz9Yy8', stageName: 'x.MY.y', editorName: 'OTHER', stageData: 'AgEDAQACgQEAAAAAAAAAAAUBAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=',
      tryNum: 0, clearNum: 0, likeNum: 0, recommend: 0, isDelete: false, clearMoves: 'D', clearStep: 1,
    }, theirs);
    const live = () => new Parse.Query('EditStage').equalTo('isDelete', false).limit(100);
    const rec = await live().descending('recommend').find();
    assert.equal(rec.length, 2);
    const newest = await live().descending('createdAt').find();
    assert.deepEqual(newest.map((s) => s.id), [second.id, stageId]);
    const marked = await new Parse.Query('EditStage').containedIn('objectId', [stageId, 'ZZZZZZZZZZ']).find();
    assert.deepEqual(marked.map((s) => s.id), [stageId]);
    const search = (field, word) => live().matches(field, '^.*' + escapeRegex(word)).find();
    assert.deepEqual((await search('stageName', '.MY.')).map((s) => s.id), [second.id]);
    assert.equal((await search('stageName', 'MY')).length, 2);
    assert.equal((await search('stageName', 'my')).length, 0, 'letter case counts');
    assert.deepEqual((await search('code', 'b3d')).map((s) => s.id), [stageId]);
    assert.deepEqual((await search('editorName', 'OTH')).map((s) => s.id), [second.id]);
  });

  await step('counters: try, like, unlike, clear; each answer carries the new values', async () => {
    const bump = async (changes, options) => {
      const stage = await new Parse.Query('EditStage').get(stageId);
      for (const [field, amount] of changes) stage.increment(field, amount);
      await stage.save(null, options);
      return stage;
    };
    let s = await bump([['tryNum', 1], ['recommend', 1]], theirs);
    assert.equal(s.get('tryNum'), 1);
    assert.equal(s.get('recommend'), 1);
    s = await bump([['likeNum', 1], ['recommend', 5]], theirs);
    assert.equal(s.get('likeNum'), 1);
    assert.equal(s.get('recommend'), 6);
    s = await bump([['likeNum', -1], ['recommend', -5]], theirs);
    assert.equal(s.get('likeNum'), 0);
    s = await bump([['clearNum', 1]], mine);
    assert.equal(s.get('clearNum'), 1);
    await refused(bump([['likeNum', 100], ['recommend', 500]], theirs), 119);
    await refused(bump([['tryNum', 1]], theirs), 119);
    await refused(bump([['tryNum', 1], ['recommend', 1]]), 119);
    const set = await new Parse.Query('EditStage').get(stageId);
    set.set('tryNum', 1000);
    await refused(set.save(null, mine), 119);
    const after = await new Parse.Query('EditStage').get(stageId);
    assert.deepEqual([after.get('tryNum'), after.get('likeNum'), after.get('clearNum'), after.get('recommend')], [1, 0, 1, 1]);
  });

  await step('withdrawal: only the owner; lists skip it', async () => {
    const theirTry = await new Parse.Query('EditStage').get(stageId);
    theirTry.set('isDelete', true);
    await refused(theirTry.save(null, theirs), 119);
    const mineNow = await new Parse.Query('EditStage').get(stageId);
    mineNow.set('isDelete', true);
    await mineNow.save(null, mine);
    const live = await new Parse.Query('EditStage').equalTo('isDelete', false).find();
    assert.ok(!live.some((s) => s.id === stageId));
  });

  await step('account deletion: only the account itself', async () => {
    const target = await new Parse.Query('Account').get(me.id);
    target.set('isDelete', true);
    await refused(target.save(null, theirs), 119);
    await target.save(null, mine);
    assert.equal((await new Parse.Query('Account').get(me.id)).get('isDelete'), true);
  });

  await step('the page\'s public address, the base of stage links, is the server\'s VANTILE_PUBLIC_URL', async () => {
    const result = await Parse.Cloud.run('publicUrl');
    assert.equal(result.publicUrl, process.env.VANTILE_PUBLIC_URL);
  });

  await step('a missing record is object-not-found', async () => {
    await refused(new Parse.Query('EditStage').get('ZZZZZZZZZZ'), Parse.Error.OBJECT_NOT_FOUND);
  });

  await step('wrong keys are refused', async () => {
    Parse.initialize(process.env.VANTILE_APP_ID, 'not-the-key');
    try {
      await refused(new Parse.Query('EditStage').find());
      await refused(new Parse.Object('Account').save({ isDelete: false }));
    } finally {
      Parse.initialize(process.env.VANTILE_APP_ID, process.env.VANTILE_REST_KEY);
    }
    Parse.initialize('another-app', process.env.VANTILE_REST_KEY);
    try {
      await refused(new Parse.Query('EditStage').find());
    } finally {
      Parse.initialize(process.env.VANTILE_APP_ID, process.env.VANTILE_REST_KEY);
    }
  });

  console.log(`sdk: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
