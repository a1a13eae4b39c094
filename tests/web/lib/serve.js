'use strict';
// Serves a browser build for a test: through the bundled time server (the
// build under /play/, the time at the root), or through a private nginx on
// a loopback port with the same layout, the time proxied to a time server.
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');

const ROOT = path.resolve(__dirname, '../../..');

function webDir() {
  return path.resolve(process.env.VS_WEB_DIR || path.join(ROOT, 'build/web'));
}

function timeServerExe() {
  return process.env.VS_TIMESERVER || path.join(ROOT, 'build/test/tools/varento-timeserver');
}

// Starts the time server on a free loopback port; resolves to
// {origin, url (the game's address), port, stop()}.
function startTimeServer({folder = webDir(), fixedTime, port = 0} = {}) {
  const args = [String(port)];
  if (folder) args.push('--serve', folder);
  if (fixedTime) args.push('--time', String(fixedTime));
  const child = spawn(timeServerExe(), args, {stdio: ['ignore', 'pipe', 'inherit'],
    env: {...process.env, ASAN_OPTIONS: 'detect_leaks=0'}});
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({input: child.stdout});
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error('the time server ended with ' + code)));
    lines.once('line', (line) => {
      const m = /listening on ([\d.]+):(\d+)/.exec(line);
      if (!m) return reject(new Error('unexpected first line of the time server: ' + line));
      child.removeAllListeners('exit');
      const origin = `http://127.0.0.1:${m[2]}`;
      resolve({origin, url: origin + '/play/', port: Number(m[2]),
        stop: () => new Promise((done) => {
          if (child.exitCode !== null) return done();
          child.once('exit', done);
          child.kill('SIGTERM');
        })});
    });
  });
}

// A free loopback port (closed again before it is returned).
function freePort() {
  const net = require('node:net');
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const {port} = s.address();
      s.close(() => resolve(port));
    });
  });
}

// nginx's configuration for the build under /play/ and the time at "/",
// with the headers the bundled server sends. Also what the README shows.
function nginxConf({dir, port, folder, timePort}) {
  return `worker_processes 1;
error_log ${dir}/error.log;
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  types { application/manifest+json webmanifest; }
  access_log off;
  client_body_temp_path ${dir}/body; proxy_temp_path ${dir}/proxy; fastcgi_temp_path ${dir}/fastcgi;
  uwsgi_temp_path ${dir}/uwsgi; scgi_temp_path ${dir}/scgi;
  server {
    listen 127.0.0.1:${port};
    location = / { proxy_pass http://127.0.0.1:${timePort}/; }
    location /play/ {
      alias ${folder}/;
      add_header Cross-Origin-Opener-Policy same-origin always;
      add_header Cross-Origin-Embedder-Policy require-corp always;
      add_header Cache-Control no-cache always;
      gzip on;
      gzip_types application/wasm application/octet-stream text/javascript application/javascript;
    }
  }
}
`;
}

// A private nginx on a free loopback port serving the build under /play/,
// with the time at the root from a time server of its own.
async function startNginx({folder = webDir(), fixedTime} = {}) {
  const time = await startTimeServer({folder: null, fixedTime});
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vs-nginx-'));
  fs.chmodSync(dir, 0o755);  // its workers run as another user
  const port = await freePort();
  fs.writeFileSync(path.join(dir, 'nginx.conf'), nginxConf({dir, port, folder: path.resolve(folder), timePort: time.port}));
  const child = spawn('nginx', ['-p', dir, '-c', path.join(dir, 'nginx.conf'), '-g', `daemon off; pid ${dir}/nginx.pid;`],
    {stdio: ['ignore', 'inherit', 'inherit']});
  const origin = `http://127.0.0.1:${port}`;
  for (let i = 0; ; ++i) {
    try {
      const r = await fetch(origin + '/');
      if (r.ok) break;
    } catch (e) {
      if (child.exitCode !== null || i > 100) {
        await time.stop();
        throw new Error('nginx did not start: ' + fs.readFileSync(path.join(dir, 'error.log'), 'utf8'));
      }
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  return {origin, url: origin + '/play/', port,
    stop: async () => {
      await new Promise((done) => {
        if (child.exitCode !== null) return done();
        child.once('exit', done);
        child.kill('SIGQUIT');
      });
      await time.stop();
      fs.rmSync(dir, {recursive: true, force: true});
    }};
}

module.exports = {ROOT, webDir, startTimeServer, startNginx, nginxConf};
