"use strict";
// The host's remote: the show's and the game's commands as buttons, the
// answer, the points an award gives now and the standings.
const base = location.pathname;
const status = document.getElementById("status");
const answer = document.getElementById("answer");
const commands = document.getElementById("commands");
const standings = document.getElementById("standings");
let shown = "";

function run(name) {
  fetch(base + "cmd", {
    method: "POST",
    headers: { "Content-Type": "application/x-www-form-urlencoded" },
    body: "name=" + name,
  });
}

function buttons(list) {
  const names = list.map((c) => c.name).join(",");
  if (names === shown) return;
  shown = names;
  commands.textContent = "";
  for (const c of list) {
    const b = document.createElement("button");
    b.type = "button";
    b.id = "cmd-" + c.name;
    b.className = "cmd";
    b.textContent = c.text;
    b.addEventListener("click", () => run(c.name));
    commands.appendChild(b);
  }
}

function table(teams) {
  standings.textContent = "";
  for (const t of teams) {
    const row = standings.insertRow();
    row.style.backgroundColor = t.colour;
    row.insertCell().textContent = t.name;
    row.insertCell().textContent = t.points;
    row.insertCell().textContent = t.phones + " Handys";
  }
}

async function refresh() {
  try {
    const reply = await fetch(base + "state");
    if (!reply.ok) { status.textContent = "Keine Verbindung zum Spiel."; return; }
    const s = await reply.json();
    answer.textContent = s.comment;
    status.textContent = "Jetzt " + s.pointsNow + " Punkte";
    buttons(s.commands);
    table(s.standings);
  } catch (e) {
    status.textContent = "Keine Verbindung zum Spiel.";
  }
}

refresh();
setInterval(refresh, 1000);
