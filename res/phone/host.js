"use strict";
// The host's remote: the show's and the game's commands as buttons, the
// answer, the points an award gives now and the standings.
const base = location.pathname;
const status = document.getElementById("status");
const answer = document.getElementById("answer");
const commands = document.getElementById("commands");
const standings = document.getElementById("standings");
let shown = "";
// The texts come filled in by the program, in its language.
const texts = {
  busy: "{{phone.host.busy}}",
  phones: "{{phone.host.phones}}",
  noConnection: "{{phone.no_connection}}",
  pointsNow: "{{phone.host.points_now}}",
};

// A text with its value put in for {1}.
function fill(text, value) {
  return text.split("{1}").join(String(value));
}

async function run(name) {
  const reply = await fetch(base + "cmd", {
    method: "POST",
    headers: { "Content-Type": "application/x-www-form-urlencoded" },
    body: "name=" + name,
  });
  if (reply.status === 409) status.textContent = texts.busy;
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
    row.insertCell().textContent = fill(texts.phones, t.phones);
  }
}

async function refresh() {
  try {
    const reply = await fetch(base + "state");
    if (!reply.ok) { status.textContent = texts.noConnection; return; }
    const s = await reply.json();
    answer.textContent = s.comment;
    status.textContent = fill(texts.pointsNow, s.pointsNow);
    buttons(s.commands);
    table(s.standings);
  } catch (e) {
    status.textContent = texts.noConnection;
  }
}

refresh();
setInterval(refresh, 1000);
