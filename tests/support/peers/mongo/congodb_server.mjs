// Starts the MongoDB wire-compatible test server that scripts/install-test-peers.sh put in
// place, on 127.0.0.1 only, in memory. Usage: node congodb_server.mjs <node_modules> <port>
import { pathToFileURL } from 'node:url';
import path from 'node:path';

const [modules, portText] = process.argv.slice(2);
const port = Number.parseInt(portText, 10);
if (!modules || !Number.isInteger(port) || port <= 0 || port > 65535) {
    console.error('usage: congodb_server.mjs <node_modules> <port>');
    process.exit(2);
}
const entry = path.join(modules, '@push.rocks', 'smartmongo', 'dist_ts', 'congodb', 'index.js');
const { CongoServer } = await import(pathToFileURL(entry).href);
const server = new CongoServer({ port, host: '127.0.0.1', storage: 'memory' });
await server.start();
console.log(`listening on 127.0.0.1:${port}`);

const stop = async () => {
    try {
        await server.stop();
    } finally {
        process.exit(0);
    }
};
process.on('SIGTERM', stop);
process.on('SIGINT', stop);
