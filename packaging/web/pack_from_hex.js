// Writes the bytes a file of hex digits spells (cmake/embed_frames.cmake's
// pack as HEX_OUTPUT): node pack_from_hex.js <file.hex> <file>
'use strict';
const fs = require('fs');
const [from, to] = process.argv.slice(2);
const digits = fs.readFileSync(from, 'latin1');
if (!/^([0-9a-f]{2})+$/.test(digits)) {
  console.error(`pack_from_hex: ${from} is not an even run of hex digits`);
  process.exit(1);
}
fs.writeFileSync(to, Buffer.from(digits, 'hex'));
