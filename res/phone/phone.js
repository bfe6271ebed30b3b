"use strict";
// The players' page: pick a team once, then one large buzzer. The phone's
// id is kept for this game's address only.
const base = location.pathname;
const key = "zorvik3-phone:" + base;
const status = document.getElementById("status");
const teamsBox = document.getElementById("teams");
const buzzer = document.getElementById("buzz");
const title = document.getElementById("team");
const points = document.getElementById("points");
let phone = sessionStorage.getItem(key);
// The texts come filled in by the program, in its language.
const texts = {
  chooseTeam: "{{phone.choose_team}}",
  points: "{{phone.points}}",
  noConnection: "{{phone.no_connection}}",
  cannotJoin: "{{phone.cannot_join}}",
  tooFast: "{{phone.too_fast}}",
};

// A text with its value put in for {1}.
function fill(text, value) {
  return text.split("{1}").join(String(value));
}

function post(path, body) {
  return fetch(base + path, {
    method: "POST",
    headers: { "Content-Type": "application/x-www-form-urlencoded" },
    body: body,
  });
}

function show(state) {
  title.textContent = state.name;
  status.textContent = state.status;
  points.textContent = fill(texts.points, state.points);
  document.body.style.backgroundColor = state.colour;
}

function lost() {
  phone = null;
  sessionStorage.removeItem(key);
  buzzer.hidden = true;
  showTeams();
}

async function showTeams() {
  teamsBox.textContent = "";
  status.textContent = texts.chooseTeam;
  const reply = await fetch(base + "teams");
  if (!reply.ok) { status.textContent = texts.noConnection; return; }
  for (const t of (await reply.json()).teams) {
    const b = document.createElement("button");
    b.type = "button";
    b.id = "team-" + t.n;
    b.className = "team";
    b.textContent = t.name;
    b.style.backgroundColor = t.colour;
    b.addEventListener("click", () => join(t.n));
    teamsBox.appendChild(b);
  }
}

async function join(team) {
  const reply = await post("join", "team=" + team);
  if (!reply.ok) { status.textContent = fill(texts.cannotJoin, reply.status); return; }
  phone = (await reply.json()).phone;
  sessionStorage.setItem(key, phone);
  teamsBox.textContent = "";
  buzzer.hidden = false;
  refresh();
}

async function buzz() {
  if (!phone) return;
  const reply = await post("buzz", "phone=" + phone);
  if (reply.status === 404) return lost();
  if (reply.status === 429) status.textContent = texts.tooFast;
  if (reply.ok) show(await reply.json());
}

async function refresh() {
  if (!phone) return;
  try {
    const reply = await fetch(base + "state?phone=" + phone);
    if (reply.status === 404) return lost();
    if (reply.ok) show(await reply.json());
  } catch (e) {
    status.textContent = texts.noConnection;
  }
}

buzzer.addEventListener("click", buzz);
if (phone) { buzzer.hidden = false; refresh(); } else { showTeams(); }
setInterval(refresh, 1000);
