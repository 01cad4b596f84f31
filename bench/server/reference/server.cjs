// The reference server of the load tests: Parse Server with 8 worker processes on PostgreSQL.
// Environment: REF_DB (postgres URL), REF_PORT, VANTILE_APP_ID, VANTILE_REST_KEY, REF_MASTER_KEY, REF_WORKERS.
const cluster = require('node:cluster');
const workers = Number(process.env.REF_WORKERS || 8);

if (cluster.isPrimary) {
  // Workers start one after another: each runs Parse Server's schema set-up, and two at once
  // fail on "tuple concurrently updated".
  let ready = 0;
  const fork = () =>
    cluster.fork().on('message', (m) => {
      if (m !== 'ready') return;
      if (++ready < workers) fork();
      else console.log(`listening 127.0.0.1:${process.env.REF_PORT}`);
    });
  fork();
  const stop = () => {
    for (const id in cluster.workers) cluster.workers[id].kill();
    process.exit(0);
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
} else {
  (async () => {
    const express = require('express');
    const { ParseServer } = require('parse-server');
    const api = new ParseServer({
      databaseURI: process.env.REF_DB,
      appId: process.env.VANTILE_APP_ID,
      restAPIKey: process.env.VANTILE_REST_KEY,
      masterKey: process.env.REF_MASTER_KEY,
      masterKeyIps: ['127.0.0.1', '::1'],
      serverURL: `http://127.0.0.1:${process.env.REF_PORT}/parse`,
      allowClientClassCreation: false,
      logLevel: 'error',
      verbose: false,
    });
    await api.start();
    const app = express();
    app.use('/parse', api.app);
    app.listen(Number(process.env.REF_PORT), '127.0.0.1', () => process.send('ready'));
  })().catch((e) => {
    console.error(e);
    process.exit(1);
  });
}
